# Test programs that run under Wine, and the benchmark over the real registry.
# GoogleTest from source, built with the same compiler.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(add_wine_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE quorvane_shell gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

add_wine_test(core_tests_win32 ${core_test_sources})
add_wine_test(registry_store_tests tests/win/registry_store_test.cpp)
# What the starting tests copy to the names and places they check.
add_executable(stand_in_program WIN32 tests/win/stand_in_program.cpp)
add_wine_test(start_program_tests tests/win/start_program_test.cpp tests/win/sys_info_test.cpp)
add_dependencies(start_program_tests stand_in_program)
add_wine_test(wine_font_tests tests/win/wine_font_test.cpp)
add_wine_test(window_tests tests/win/layout_test.cpp tests/win/text_layout_test.cpp tests/win/link_label_test.cpp)
add_wine_test(optimizer_dialog_tests tests/win/optimizer_dialog_test.cpp tests/win/optimizer_keyboard_test.cpp
  tests/win/advanced_panel_test.cpp tests/win/preview_dialog_test.cpp
  tests/win/measure_dialog_test.cpp
  ${resource_script})
target_include_directories(optimizer_dialog_tests PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
add_wine_test(shell_tests tests/win/shell_test.cpp tests/win/backup_undo_test.cpp ${resource_script})
target_include_directories(shell_tests PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
add_wine_test(info_tests tests/win/about_dialog_test.cpp ${resource_script})
target_include_directories(info_tests PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
add_dependencies(info_tests stand_in_program)
# Every window at the three DPIs of Windows' font sizes on a 1024x768 screen,
# and on an 800x600 one at 96 DPI, each in a prefix of its own.
add_executable(window_fit_tests tests/win/text_fit_test.cpp tests/win/skinned_window_test.cpp ${resource_script})
target_include_directories(window_fit_tests PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
target_link_libraries(window_fit_tests PRIVATE quorvane_shell gtest gtest_main)
foreach(screen 96 120 144 96@800x600)
  string(REPLACE "@" "_" test_name window_fit_tests_${screen})
  add_test(NAME ${test_name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/wine_at_dpi.sh ${screen} $<TARGET_FILE:window_fit_tests>)
endforeach()

if(QUORVANE_SHIPPED_EXE)
  set(tested_exe ${CMAKE_BINARY_DIR}/shipped/quorvane.exe)
  add_custom_command(OUTPUT ${tested_exe}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUORVANE_SHIPPED_EXE} ${tested_exe}
    DEPENDS ${QUORVANE_SHIPPED_EXE})
  add_custom_target(shipped_program ALL DEPENDS ${tested_exe})
  set(tested_exe_name "shipped\\\\quorvane.exe")
else()
  set(tested_exe $<TARGET_FILE:quorvane>)
  add_custom_target(shipped_program DEPENDS quorvane)
  set(tested_exe_name "quorvane.exe")
endif()

add_wine_test(program_tests tests/win/program_test.cpp)
target_compile_definitions(program_tests PRIVATE "QUORVANE_EXE=\"${tested_exe_name}\"")
add_dependencies(program_tests shipped_program stand_in_program)

# Phases driven by a script that ends Wine itself between them.
add_executable(records_restart_tests tests/win/records_restart_test.cpp)
target_link_libraries(records_restart_tests PRIVATE quorvane_shell gtest gtest_main)
target_compile_definitions(records_restart_tests PRIVATE "QUORVANE_EXE=\"${tested_exe_name}\"")
add_dependencies(records_restart_tests shipped_program)
add_test(NAME records_restart
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/records_restart.sh $<TARGET_FILE:records_restart_tests>)

add_test(NAME imports
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/check_executable.sh ${tested_exe}
          ${CMAKE_SOURCE_DIR}/platform/allowed_imports.txt 307200
          ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})

add_executable(minimal_window WIN32 bench/minimal_window.cpp)
add_executable(startup_benchmark bench/startup_benchmark.cpp)
target_include_directories(startup_benchmark PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(startup_benchmark minimal_window shipped_program)

add_executable(registry_benchmark bench/registry_benchmark.cpp)
target_link_libraries(registry_benchmark PRIVATE quorvane_platform)
add_executable(preview_window_timing bench/preview_window_timing.cpp ${resource_script})
target_include_directories(preview_window_timing PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
target_link_libraries(preview_window_timing PRIVATE quorvane_optimizer)

# Real echo requests through network namespaces the script makes and removes.
add_executable(echo_path_tests tests/win/echo_path_test.cpp)
target_link_libraries(echo_path_tests PRIVATE quorvane_platform gtest gtest_main)
add_test(NAME echo_path COMMAND bash ${CMAKE_SOURCE_DIR}/tests/echo_path.sh $<TARGET_FILE:echo_path_tests>)
set_tests_properties(echo_path PROPERTIES SKIP_RETURN_CODE 77)
add_executable(measure_latency bench/measure_latency.cpp ${resource_script})
target_include_directories(measure_latency PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
target_link_libraries(measure_latency PRIVATE quorvane_optimizer)
