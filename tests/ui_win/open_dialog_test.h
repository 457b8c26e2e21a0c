#pragma once
// A test fixture with the real dialog open on `state`, destroyed after each test.
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/dialog/main_dialog.h"
#include "dialog_harness.h"

class OpenDialogTest : public ::testing::Test {
 protected:
  // A fixture that does more first or after calls this; after it, a test
  // goes on only when the dialog came up (HasFatalFailure tells).
  void SetUp() override {
    dialog = openDialog(state);
    ASSERT_NE(dialog, nullptr) << "the dialog could not be created (is there a display?)";
  }
  void TearDown() override {
    if (dialog != nullptr) DestroyWindow(dialog);
  }

  MainDialog state;
  HWND dialog = nullptr;
};
