# The main dialog: the window procedure and the handlers that read and write
# its controls around the window-free builders of tavren_ui_model.
add_library(tavren_ui_window
  background_export.cpp
  background_load.cpp
  column_fitting.cpp
  dialog_data.cpp
  dialog_dpi.cpp
  dialog_memory.cpp
  dialog_shortcuts.cpp
  dialog_state.cpp
  dialog_tabs.cpp
  dialog_window_layout.cpp
  chart_page.cpp
  list_measuring.cpp
  list_rows.cpp
  main_dialog.cpp
  served_rows.cpp
  shell_file_dialogs.cpp
  sort_arrows.cpp
  status_line.cpp
  table_transfer.cpp
  table_views.cpp
  theme.cpp
  window_text.cpp)
target_link_libraries(tavren_ui_window PUBLIC tavren_ui_model tavren_statement tavren_analysis
                      tavren_chart comctl32 ole32 shell32 uuid uxtheme dwmapi)
