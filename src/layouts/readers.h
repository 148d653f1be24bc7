#pragma once
// Start of the reader units: each registers its reader with the import dialog's dispatch.
namespace layouts {

void RegisterFixedWidthReaders();
void RegisterCnab240Readers();
inline void RegisterAllReaders() {
  RegisterFixedWidthReaders();
  RegisterCnab240Readers();
}

}  // namespace layouts
