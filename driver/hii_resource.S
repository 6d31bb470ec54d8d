// The string packages as the image's "HII" resource, which the firmware publishes on the image
// handle when it loads the driver. A resource is found by type, then id, then language.

#define HIGH_BIT 0x80000000 /* marks an offset to a name or to a further directory */
#define RESOURCE_ADDRESS 0x1000 /* where platform/runtime/image.ld puts the section */
#define RESOURCE_ID 1
#define LANGUAGE_EN_US 0x409

.macro directory named, numbered
  .fill 3, 4, 0
  .short \named, \numbered
.endm

  .section .rsrc, "a"
root:
  directory 1, 0
  .long HIGH_BIT + (type_name - root), HIGH_BIT + (ids - root)
ids:
  directory 0, 1
  .long RESOURCE_ID, HIGH_BIT + (languages - root)
languages:
  directory 0, 1
  .long LANGUAGE_EN_US, entry - root
entry:
  .long RESOURCE_ADDRESS + (packages - root), end - packages, 0, 0
type_name:
  .short 3, 'H', 'I', 'I'
  .balign 16
packages:
  .incbin HII_PACKAGE_LIST
end:

  .section .note.GNU-stack, "", @progbits
