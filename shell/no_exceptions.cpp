// Nothing in Quorvane catches an exception, so any throw would end the
// program through std::terminate anyway. Ending it where the library would
// throw keeps the exception objects, their strings and their type
// information out of the executable (a fifth of its size).
#include <cstdlib>

namespace std {

void __throw_bad_alloc() { abort(); }
void __throw_bad_array_new_length() { abort(); }
void __throw_bad_function_call() { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }

}  // namespace std

// The default handler demangles type names for a console nobody sees.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
