# The main dialog: the window procedure and the handlers that read and write
# its controls around the window-free builders of tavren_ui_model.
add_library(tavren_ui_window
  background_export.cpp
  background_load.cpp
  dialog_data.cpp
  dialog_dpi.cpp
  dialog_memory.cpp
  dialog_shortcuts.cpp
  dialog_window_layout.cpp
  chart_page.cpp
  main_dialog.cpp
  shell_file_dialogs.cpp
  table_transfer.cpp
  table_views.cpp
  theme.cpp
  window_text.cpp
  windows_version.cpp)
target_link_libraries(tavren_ui_window PUBLIC tavren_ui_model tavren_statement tavren_analysis
                      tavren_chart comctl32 ole32 shell32 uuid uxtheme dwmapi)
