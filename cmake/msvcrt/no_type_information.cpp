// SPDX-License-Identifier: MIT
// Run-time type information, and the exceptions that need it, are not
// supported (startup.h): a program that uses them links this object, and
// the link fails naming why.

extern "C" void the_msvcrt_startup_layer_has_no_rtti_or_exceptions();
// The table of type_info's virtual functions, by its mangled name.
extern "C" void (*const type_info_table[])() __asm__("??_7type_info@@6B@") = {
    &the_msvcrt_startup_layer_has_no_rtti_or_exceptions};
