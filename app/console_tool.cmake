# The console driver, the CSV report and the mode choice, and the executable.
add_library(tavren_app csv_report.cpp command_line.cpp run_mode.cpp start_choice.cpp)
# The report page, built by the window-free tables.
target_sources(tavren_app PRIVATE html_report_file.cpp)
# The report's path is never a workbook.
target_sources(tavren_app PRIVATE report_target.cpp)
target_link_libraries(tavren_app PUBLIC tavren_statement tavren_analysis tavren_ui_model
                      PRIVATE tavren_summary tavren_console tavren_text)

if(WIN32)
  # Without arguments the program is the main dialog.
  target_sources(tavren_app PRIVATE window_mode.cpp)
  target_link_libraries(tavren_app PRIVATE tavren_ui_window)
  # A GUI-subsystem program with the wide entry point wWinMain and the resources.
  add_executable(tavren WIN32 main_windows.cpp $<TARGET_OBJECTS:tavren_resources>)
  target_compile_options(tavren PRIVATE -municode)
  target_link_options(tavren PRIVATE -municode -mwindows)
else()
  add_executable(tavren main_linux.cpp)
endif()
target_link_libraries(tavren PRIVATE tavren_app)
# The tool sits at the top of the build tree: build/tavren, build-win/tavren.exe.
set_target_properties(tavren PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
