# Native build: the core's tests and its benchmark.
find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(core_tests ${core_test_sources})
target_link_libraries(core_tests PRIVATE quorvane_core GTest::gtest_main)
gtest_discover_tests(core_tests)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(express_benchmark bench/express_benchmark.cpp)
  target_link_libraries(express_benchmark PRIVATE quorvane_core benchmark::benchmark_main)
  add_executable(advanced_benchmark bench/advanced_benchmark.cpp)
  target_link_libraries(advanced_benchmark PRIVATE quorvane_core benchmark::benchmark_main)
  add_executable(preview_benchmark bench/preview_benchmark.cpp)
  target_link_libraries(preview_benchmark PRIVATE quorvane_core benchmark::benchmark_main)
endif()

# The MTU search's requests and simulated time over simulated paths.
add_executable(mtu_search_table bench/mtu_search_table.cpp)
target_link_libraries(mtu_search_table PRIVATE quorvane_core)

# The imports check itself, on stand-in import lists (the program's own
# imports are checked in the Windows build).
add_test(NAME imports_rules COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_imports_test.sh)

# What each save writes, from the core's own tables: docs/registry-values.md
# must be what this program prints.
add_executable(registry_values tools/registry_values.cpp)
target_link_libraries(registry_values PRIVATE quorvane_core)
add_test(NAME registry_values_document
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/check_registry_values.sh $<TARGET_FILE:registry_values>
          ${CMAKE_SOURCE_DIR}/docs/registry-values.md)

add_test(NAME readme_pictures COMMAND sh ${CMAKE_SOURCE_DIR}/tests/check_readme_pictures.sh ${CMAKE_SOURCE_DIR}/README.md)

# Every GDI object in a holder; no function-local static where the measuring worker runs.
add_test(NAME source_rules COMMAND sh ${CMAKE_SOURCE_DIR}/tests/check_sources.sh ${CMAKE_SOURCE_DIR})
