# Native build: the core's tests and its benchmark.
find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(core_tests
  tests/core/registry_test.cpp
  tests/core/memory_store_test.cpp
  tests/core/platforms_test.cpp
  tests/core/express_plan_test.cpp
  tests/core/express_save_test.cpp
  tests/core/tab_strip_test.cpp)
target_link_libraries(core_tests PRIVATE quorvane_core GTest::gtest_main)
gtest_discover_tests(core_tests)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(express_benchmark bench/express_benchmark.cpp)
  target_link_libraries(express_benchmark PRIVATE quorvane_core benchmark::benchmark_main)
endif()
