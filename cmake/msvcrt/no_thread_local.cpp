// SPDX-License-Identifier: MIT
// thread_local is not supported (startup.h): a program that uses it links
// this object, and the link fails naming why.

extern "C" void the_msvcrt_startup_layer_has_no_thread_local_storage();
// NOLINTNEXTLINE(bugprone-reserved-identifier): the compiler's own name.
extern "C" void (*const _tls_index)() =
    &the_msvcrt_startup_layer_has_no_thread_local_storage;
