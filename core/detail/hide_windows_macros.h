// <windows.h> defines some of the core's names as macros. Headers that use
// those names include this first and restore_windows_macros.h last, so they
// compile whichever header came first. (No include guard, on purpose.)
#pragma push_macro("HKEY_CURRENT_USER")
#pragma push_macro("HKEY_LOCAL_MACHINE")
#pragma push_macro("HKEY_USERS")
#pragma push_macro("REG_SZ")
#pragma push_macro("REG_DWORD")
#pragma push_macro("REG_MULTI_SZ")
#undef HKEY_CURRENT_USER
#undef HKEY_LOCAL_MACHINE
#undef HKEY_USERS
#undef REG_SZ
#undef REG_DWORD
#undef REG_MULTI_SZ
