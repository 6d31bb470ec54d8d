/* A UEFI image before objcopy: linked at 0, each section on its own page. */
ENTRY(ImageStart)
SECTIONS {
  . = 0;
  HIDDEN(kImageBase = .);
  . = 0x1000;
  .rsrc : { KEEP(*(.rsrc)) }
  .text ALIGN(0x1000) : { *(.text .text.*) }
  .rodata ALIGN(0x1000) : { *(.rodata .rodata.*) }
  /* The loader knows no zero-filled sections of ours, so .bss is stored with the data. */
  .data ALIGN(0x1000) : {
    HIDDEN(kConstructorsBegin = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    HIDDEN(kConstructorsEnd = .);
    *(.data .data.* .got .got.plt .bss .bss.* COMMON)
  }
  .rela ALIGN(0x1000) : {
    HIDDEN(kRelocationsBegin = .);
    *(.rela .rela.*)
    HIDDEN(kRelocationsEnd = .);
  }
  /* An image may only be moved when it has a relocation block: this one has two empty entries. */
  .reloc ALIGN(0x1000) : { LONG(0x1000) LONG(12) LONG(0) }
  /DISCARD/ : { *(.eh_frame .note .note.* .comment .interp) }
}
