# The fuzz target of the Advanced rules: libFuzzer, so clang only, with the
# address and undefined-behaviour sanitizers; the core is built instrumented.
set(sanitizers address,undefined)
target_compile_options(quorvane_core PRIVATE -fsanitize=fuzzer-no-link,${sanitizers} -fno-sanitize-recover=all)

add_executable(advanced_settings_fuzz tests/fuzz/advanced_settings_fuzz.cpp)
target_link_libraries(advanced_settings_fuzz PRIVATE quorvane_core)
target_compile_options(advanced_settings_fuzz PRIVATE -fsanitize=fuzzer,${sanitizers} -fno-sanitize-recover=all)
target_link_options(advanced_settings_fuzz PRIVATE -fsanitize=fuzzer,${sanitizers})

# A few seconds, within a memory limit, from a fixed seed; a crash or an
# inconsistent record fails the test with the input that caused it.
add_test(NAME advanced_settings_fuzz
  COMMAND advanced_settings_fuzz -max_total_time=5 -seed=1 -rss_limit_mb=2048 -max_len=4096
          -artifact_prefix=${CMAKE_BINARY_DIR}/)
