// What runs before and after an image's entry function.

#include <span>

#include "platform/efi/loaded_image.h"
#include "platform/handles.h"

namespace qorv {

struct Relocation {
  uint64_t Offset;
  uint64_t Kind;
  uint64_t Addend;
};

using Constructor = void (*)();

// The linker provides these. Being hidden, they are reached without any relocation.
#pragma GCC visibility push(hidden)
extern "C" {
extern uint8_t kImageBase[];
extern const Relocation kRelocationsBegin[], kRelocationsEnd[];
extern const Constructor kConstructorsBegin[], kConstructorsEnd[];
Status ImageMain(efi::Handle image);
}
#pragma GCC visibility pop

namespace {

struct Destructor {
  void (*Function)(void*);
  void* Object;
  Destructor* Next;
};

Destructor* gDestructors;

void Relocate() {
  constexpr uint64_t kRelative = 8;
  for (const Relocation& entry : std::span(kRelocationsBegin, kRelocationsEnd)) {
    if (entry.Kind != kRelative) continue;
    *reinterpret_cast<uint8_t**>(kImageBase + entry.Offset) = kImageBase + entry.Addend;
  }
  asm volatile("" : : : "memory");
}

void RunDestructors() {
  while (Destructor* destructor = gDestructors) {
    gDestructors = destructor->Next;
    destructor->Function(destructor->Object);
    delete destructor;
  }
}

bool IsApplication(efi::Handle image) {
  return HandleProtocol<efi::LoadedImageProtocol>(image)->ImageCodeType ==
         efi::MemoryType::LoaderCode;
}

}  // namespace

extern "C" {

void* __dso_handle;

int __cxa_atexit(void (*function)(void*), void* object, void*) {
  gDestructors = new Destructor{function, object, gDestructors};
  return 0;
}

Status EFIAPI ImageStart(efi::Handle image, efi::SystemTable* systemTable) {
  Relocate();
  BindServices(systemTable);
  for (const Constructor construct : std::span(kConstructorsBegin, kConstructorsEnd)) construct();
  const Status status = ImageMain(image);
  // Only a driver that succeeded stays in memory.
  if (Failed(status) || IsApplication(image)) RunDestructors();
  return status;
}

}  // extern "C"

}  // namespace qorv
