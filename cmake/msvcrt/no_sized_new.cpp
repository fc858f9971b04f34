// SPDX-License-Identifier: MIT
// The C++ runtime's sized and aligned new and delete are not supported
// (startup.h): a program that uses them links this object, and the link
// fails naming why.

#include <cstddef>

extern "C" void the_msvcrt_startup_layer_has_only_the_plain_new_and_delete();

// <new> needs the C++ runtime's headers, which are not here.
namespace std {
enum class align_val_t : std::size_t {};
} // namespace std

namespace {
[[noreturn]] void unsupported() {
    the_msvcrt_startup_layer_has_only_the_plain_new_and_delete();
    __builtin_unreachable();
}
} // namespace

void operator delete(void * /*block*/, std::size_t /*size*/) noexcept {
    unsupported();
}
void operator delete[](void * /*block*/, std::size_t /*size*/) noexcept {
    unsupported();
}
void *operator new(std::size_t /*size*/, std::align_val_t /*align*/) {
    unsupported();
}
void *operator new[](std::size_t /*size*/, std::align_val_t /*align*/) {
    unsupported();
}
void operator delete(void * /*block*/, std::align_val_t /*align*/) noexcept {
    unsupported();
}
void operator delete[](void * /*block*/, std::align_val_t /*align*/) noexcept {
    unsupported();
}
void operator delete(void * /*block*/, std::size_t /*size*/,
                     std::align_val_t /*align*/) noexcept {
    unsupported();
}
void operator delete[](void * /*block*/, std::size_t /*size*/,
                       std::align_val_t /*align*/) noexcept {
    unsupported();
}
