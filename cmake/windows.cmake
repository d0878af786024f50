# Cross build: the program, its resources and the tests that run under Wine.
enable_language(RC)

add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0501 WIN32_LEAN_AND_MEAN NOMINMAX)
add_link_options(-static -static-libgcc -static-libstdc++)
set(small_code -ffunction-sections -fdata-sections -fno-threadsafe-statics)
target_compile_options(quorvane_core PRIVATE ${small_code})

# Pictures and icon are drawn by a host program at build time.
find_program(HOST_CXX NAMES c++ g++ REQUIRED)
set(asset_dir ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${asset_dir})
set(asset_files ${asset_dir}/quorvane.ico ${asset_dir}/photo.bmp ${asset_dir}/banner.bmp)
add_custom_command(OUTPUT ${asset_dir}/gen_assets
  COMMAND ${HOST_CXX} -O2 -std=c++17 ${CMAKE_SOURCE_DIR}/assets/gen_assets.cpp -o ${asset_dir}/gen_assets
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/gen_assets.cpp)
add_custom_command(OUTPUT ${asset_files}
  COMMAND ${asset_dir}/gen_assets ${asset_dir}
  DEPENDS ${asset_dir}/gen_assets)
set(resource_script ${CMAKE_SOURCE_DIR}/assets/quorvane.rc)
set_source_files_properties(${resource_script} PROPERTIES
  OBJECT_DEPENDS "${asset_files};${CMAKE_SOURCE_DIR}/assets/quorvane.manifest;${CMAKE_SOURCE_DIR}/assets/resource.h")

add_library(quorvane_ui STATIC
  ui/twips.cpp
  ui/layout.cpp
  ui/message_loop.cpp
  platform/win32_registry_store.cpp
  platform/os.cpp
  info/sys_info.cpp
  optimizer/form2.cpp)
target_compile_options(quorvane_ui PRIVATE ${small_code})
target_link_libraries(quorvane_ui PUBLIC quorvane_core comctl32 gdi32 user32 advapi32 shell32 kernel32)

add_executable(quorvane WIN32 shell/main.cpp ${resource_script})
target_include_directories(quorvane PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
target_compile_options(quorvane PRIVATE ${small_code})
target_link_libraries(quorvane PRIVATE quorvane_ui)
# Windows 95 and NT4 refuse images that ask for a newer subsystem.
target_link_options(quorvane PRIVATE -s -Wl,--gc-sections -Wl,--subsystem,windows:4.0)

# GoogleTest from source, built with the same compiler.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(add_wine_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE quorvane_ui gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

add_wine_test(core_tests_win32
  tests/core/registry_test.cpp
  tests/core/memory_store_test.cpp
  tests/core/platforms_test.cpp
  tests/core/express_plan_test.cpp
  tests/core/express_save_test.cpp
  tests/core/tab_strip_test.cpp)
add_wine_test(registry_store_tests tests/win/registry_store_test.cpp)
add_wine_test(form2_tests tests/win/form2_test.cpp ${resource_script})
target_include_directories(form2_tests PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
add_wine_test(program_tests tests/win/program_test.cpp)
target_compile_definitions(program_tests PRIVATE "QUORVANE_EXE=\"$<TARGET_FILE_NAME:quorvane>\"")
add_dependencies(program_tests quorvane)

add_test(NAME imports
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/check_executable.sh $<TARGET_FILE:quorvane>
          ${CMAKE_SOURCE_DIR}/platform/allowed_imports.txt 307200)

add_executable(registry_benchmark bench/registry_benchmark.cpp)
target_link_libraries(registry_benchmark PRIVATE quorvane_ui)
