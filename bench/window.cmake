# The dialog benchmark (Windows only, run under Wine): it drives the real
# dialog, so it links the resources. See scripts/bench-dialog.sh.
add_executable(dialog_bench dialog_bench.cpp $<TARGET_OBJECTS:tavren_resources>)
target_link_libraries(dialog_bench PRIVATE tavren_ui_window)
target_compile_options(dialog_bench PRIVATE -municode)
target_link_options(dialog_bench PRIVATE -municode)
