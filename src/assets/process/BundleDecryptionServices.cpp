/*
 * Answers the bundle system's question of how to open an encrypted bundle: with a fixed file
 * offset that ignores the file's details. The memory, stream and buffer-size routes throw
 * std::logic_error.
 */
#include "assets/process/BundleDecryptionServices.h"

#include <stdexcept>

namespace KDV::Asset {

namespace {
// Marked noreturn so that the functions below can end with this call although they declare a
// return value.
[[noreturn]] void NotImplemented(const char* what) {
    throw std::logic_error(std::string(what) + " is not implemented");
}
}  // namespace

uint64_t BundleDecryptionServices::LoadFromFileOffset(const platform::bundles::DecryptFileInfo&) { return kFileOffset; }
std::vector<uint8_t> BundleDecryptionServices::LoadFromMemory(const platform::bundles::DecryptFileInfo&) {
    NotImplemented("LoadFromMemory");
}
std::vector<uint8_t> BundleDecryptionServices::LoadFromStream(const platform::bundles::DecryptFileInfo&) {
    NotImplemented("LoadFromStream");
}
unsigned BundleDecryptionServices::GetManagedReadBufferSize() { NotImplemented("GetManagedReadBufferSize"); }

}  // namespace KDV::Asset
