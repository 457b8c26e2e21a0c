#pragma once
// Loading a file and recomputing the report from the dialog's three inputs.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/dialog/dialog_state.h"

struct LoadResult;

// Starts the load on a worker thread (cancelling one that runs); onLoadProgress
// and onLoadDone take its messages.
void loadFile(MainDialog& dialog, const std::u16string& path);
// The same for a set of files read as one portfolio, each file once; nothing
// for no file. A file that fails leaves the set loaded before as it was.
void loadFiles(MainDialog& dialog, const std::vector<std::u16string>& paths);
void cancelLoad(MainDialog& dialog);
void onLoadProgress(MainDialog& dialog, int percent, std::uint32_t ticket);
void onLoadDone(MainDialog& dialog, std::unique_ptr<LoadResult> result);

// The workbooks that are loaded and those being loaded: the user's files,
// which nothing the dialog writes may replace.
std::vector<std::u16string> givenFiles(const MainDialog& dialog);

// WM_DESTROY: the workers post nothing more, the results still queued are
// freed, a running load is abandoned and the dialog's GDI objects freed.
void onDestroy(MainDialog& dialog);

// A filter keystroke: recomputes at once unless more keys wait, which then
// come first and the report is made once for the latest text, at WM_TIMER.
void requestRecalculation(MainDialog& dialog);
// WM_TIMER: the deferred recalculation's timer; TRUE when the id was its.
INT_PTR onTimer(MainDialog& dialog, WPARAM timerId);

// The report and every table anew from the three inputs; nothing while a load runs.
void recalculate(MainDialog& dialog);
