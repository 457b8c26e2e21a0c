# The main dialog: the window procedure and the handlers that read and write
# its controls around the window-free builders of tavren_ui_model.
add_library(tavren_ui_window
  workers/background_export.cpp
  workers/background_load.cpp
  workers/background_rates.cpp
  workers/background_set_rates.cpp
  dialog/account_columns.cpp
  list_views/column_fitting.cpp
  dialog/dialog_data.cpp
  dialog/dividend_country_view.cpp
  dialog/dialog_dpi.cpp
  dialog/dialog_memory.cpp
  dialog/dialog_shortcuts.cpp
  dialog/dialog_state.cpp
  dialog/dialog_tabs.cpp
  dialog/dialog_window_layout.cpp
  dialog/chart_keeping.cpp
  dialog/chart_page.cpp
  dialog/column_resizing.cpp
  dialog/figure_tooltips.cpp
  dialog/file_set_field.cpp
  dialog/guide_opening.cpp
  list_views/list_measuring.cpp
  list_views/list_rows.cpp
  dialog/main_dialog.cpp
  dialog/report_saving.cpp
  dialog/portfolio_rates.cpp
  dialog/served_rows.cpp
  dialog/shell_file_dialogs.cpp
  list_views/sort_arrows.cpp
  dialog/status_line.cpp
  dialog/table_transfer.cpp
  dialog/table_views.cpp
  dialog/tax_rates.cpp
  dialog/theme.cpp
  list_views/window_text.cpp)
target_link_libraries(tavren_ui_window PUBLIC tavren_ui_model tavren_statement tavren_analysis
                      tavren_chart comctl32 ole32 shell32 uuid uxtheme dwmapi)
