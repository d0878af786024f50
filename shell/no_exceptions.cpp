// Nothing in Quorvane catches an exception, so any throw would end the
// program through std::terminate anyway. Ending it where the library would
// throw keeps the exception objects, their strings and their type
// information out of the executable (a fifth of its size).
#include <cstdlib>
#include <new>

namespace std {

// The whole set the library keeps in one object: defining only some of them
// would bring that object, and a second definition of the rest, back in.
void __throw_bad_alloc() { abort(); }
void __throw_bad_array_new_length() { abort(); }
void __throw_bad_cast() { abort(); }
void __throw_bad_exception() { abort(); }
void __throw_bad_typeid() { abort(); }
void __throw_domain_error(const char*) { abort(); }
void __throw_invalid_argument(const char*) { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_out_of_range(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }
void __throw_overflow_error(const char*) { abort(); }
void __throw_range_error(const char*) { abort(); }
void __throw_runtime_error(const char*) { abort(); }
void __throw_underflow_error(const char*) { abort(); }
// Kept by the library beside std::function.
void __throw_bad_function_call() { abort(); }

}  // namespace std

// The default handler demangles type names for a console nobody sees.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

// The library's operator new throws std::bad_alloc, which brings the whole
// exception runtime: the unwinder, and a mutex whose CreateSemaphoreW is only a
// failing stub on Windows 95/98/Me. Running out of memory ends the program, as
// the uncaught exception would.
void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    std::abort();
}

void* operator new[](std::size_t size) { return operator new(size); }

// The library's own nothrow form (std::stable_sort's buffer) catches bad_alloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
