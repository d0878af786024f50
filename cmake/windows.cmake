# Cross build: the program, its resources and the tests that run under Wine.
enable_language(RC)

add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0501 WIN32_LEAN_AND_MEAN NOMINMAX)
add_link_options(-static -static-libgcc -static-libstdc++)
# No function-local static may be reached from the measuring worker: the
# program is built without thread-safe statics (tests/check_sources.sh).
set(small_code -ffunction-sections -fdata-sections -fno-threadsafe-statics -fno-exceptions -fno-unwind-tables
  -fno-asynchronous-unwind-tables)
# The program asks no object its type; the tests' stand-ins, derived from its
# classes, need their type information.
if(NOT QUORVANE_TESTS)
  list(APPEND small_code -fno-rtti)
endif()
target_compile_options(quorvane_core PRIVATE ${small_code})

# Pictures and icon are drawn by a host program at build time.
find_program(HOST_CXX NAMES c++ g++ REQUIRED)
set(asset_dir ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${asset_dir})
set(asset_files ${asset_dir}/quorvane.ico)
foreach(picture photo banner skin logo splash optimizer_normal optimizer_pressed speed_test_normal speed_test_pressed
        about_normal about_pressed help_normal help_pressed close_normal close_lit minimize_normal minimize_lit)
  list(APPEND asset_files ${asset_dir}/${picture}.lzb)
endforeach()
add_custom_command(OUTPUT ${asset_dir}/gen_assets
  COMMAND ${HOST_CXX} -O2 -std=c++17 ${CMAKE_SOURCE_DIR}/assets/gen_assets.cpp -o ${asset_dir}/gen_assets
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/gen_assets.cpp ${CMAKE_SOURCE_DIR}/assets/lz_pack.h)
add_custom_command(OUTPUT ${asset_files}
  COMMAND ${asset_dir}/gen_assets ${asset_dir}
  DEPENDS ${asset_dir}/gen_assets)
# The version is written only in project(); the manifest and version.h are made from it.
configure_file(${CMAKE_SOURCE_DIR}/assets/quorvane.manifest.in ${asset_dir}/quorvane.manifest @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/assets/version.h.in ${asset_dir}/version.h @ONLY)
set(resource_script ${CMAKE_SOURCE_DIR}/assets/quorvane.rc)
set_source_files_properties(${resource_script} PROPERTIES
  OBJECT_DEPENDS "${asset_files};${asset_dir}/quorvane.manifest;${asset_dir}/version.h;${CMAKE_SOURCE_DIR}/assets/resource.h")

# One library a layer; each names only the layers beneath it.
add_library(quorvane_platform STATIC
  platform/win32_registry_store.cpp
  platform/os.cpp
  platform/shell_services.cpp
  platform/files.cpp
  platform/icmp_echo.cpp
  platform/interfaces_in_use.cpp)
target_link_libraries(quorvane_platform PUBLIC quorvane_core advapi32 shell32 comdlg32 user32 kernel32)

add_library(quorvane_ui STATIC
  ui/twips.cpp
  ui/layout.cpp
  ui/dialog_window.cpp
  ui/dialog_keys.cpp
  ui/modal.cpp
  ui/tool_tips.cpp
  ui/work_area.cpp
  ui/mouse_press.cpp
  ui/themed_page.cpp
  ui/image_button.cpp
  ui/picture.cpp
  ui/link_label.cpp
  ui/message_loop.cpp)
target_link_libraries(quorvane_ui PUBLIC quorvane_platform comctl32 gdi32 user32 kernel32)
target_include_directories(quorvane_ui PUBLIC ${asset_dir})  # version.h

add_library(quorvane_info STATIC
  info/sys_info.cpp
  info/about_dialog.cpp)
target_link_libraries(quorvane_info PUBLIC quorvane_platform quorvane_ui)

add_library(quorvane_optimizer STATIC
  optimizer/optimizer_dialog.cpp
  optimizer/advanced_panel.cpp
  optimizer/preview_dialog.cpp
  optimizer/measure_dialog.cpp)
target_link_libraries(quorvane_optimizer PUBLIC quorvane_platform quorvane_ui)

add_library(quorvane_shell STATIC
  shell/application.cpp
  shell/main_window.cpp
  shell/tray_icon.cpp
  shell/splash_window.cpp
  shell/completion_dialog.cpp
  shell/saved_changes_dialog.cpp
  shell/unattended.cpp)
target_link_libraries(quorvane_shell PUBLIC quorvane_optimizer quorvane_info)

foreach(layer quorvane_platform quorvane_ui quorvane_info quorvane_optimizer quorvane_shell)
  target_compile_options(${layer} PRIVATE ${small_code})
endforeach()

add_executable(quorvane WIN32 shell/main.cpp shell/no_exceptions.cpp ${resource_script})
target_include_directories(quorvane PRIVATE ${asset_dir} ${CMAKE_SOURCE_DIR}/assets)
target_compile_options(quorvane PRIVATE ${small_code})
target_link_libraries(quorvane PRIVATE quorvane_shell)
# Windows 95 and NT4 refuse images that ask for a newer subsystem. The program
# always loads at its own base, so it carries no relocations.
target_link_options(quorvane PRIVATE -s -Wl,--gc-sections -Wl,--subsystem,windows:4.0 -Wl,--disable-reloc-section)

# Drives the program's windows for scripts/screenshots.sh; not shipped.
add_executable(window_driver EXCLUDE_FROM_ALL tools/window_driver.cpp)

option(QUORVANE_TESTS "Build the Windows test programs (posix thread model compilers)" OFF)
# The program the tests drive and check: by default this build's own, or the
# one built for shipping in another build directory.
set(QUORVANE_SHIPPED_EXE "" CACHE FILEPATH "quorvane.exe to test in place of this build's")
if(QUORVANE_SHIPPED_EXE)
  set_target_properties(quorvane PROPERTIES EXCLUDE_FROM_ALL ON)  # nothing here would use it
endif()
if(QUORVANE_TESTS)
  include(cmake/windows_tests.cmake)
endif()
