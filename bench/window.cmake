# The dialog benchmark (Windows only, run under Wine): it drives the real
# dialog, so it links the resources. See scripts/bench-dialog.sh.
# It fills a list item by item from the tests' formatted rows.
if(NOT TARGET tavren_ui_test_support)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_BINARY_DIR}/tests/support)
endif()
add_executable(dialog_bench dialog_bench.cpp $<TARGET_OBJECTS:tavren_resources>)
target_link_libraries(dialog_bench PRIVATE tavren_ui_window tavren_ui_test_support)
target_compile_options(dialog_bench PRIVATE -municode)
target_link_options(dialog_bench PRIVATE -municode)
