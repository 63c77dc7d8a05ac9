#pragma once
// The coroutine library under its standard name. Older libc++ (the one the browser build's
// compiler ships) has it only as <experimental/coroutine>, in std::experimental; its names
// are brought into std so the routines read the same everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-W#warnings"
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
#pragma clang diagnostic pop
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
