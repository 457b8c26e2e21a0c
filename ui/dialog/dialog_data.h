#pragma once
// Loading a file and recomputing the report from the dialog's three inputs.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/dialog/dialog_state.h"

struct LoadResult;

// Starts the load on a worker thread (cancelling one that runs); onLoadProgress
// and onLoadDone take its messages.
void loadFile(MainDialog& dialog, const std::u16string& path);
void cancelLoad(MainDialog& dialog);
void onLoadProgress(MainDialog& dialog, int percent, std::uint32_t ticket);
void onLoadDone(MainDialog& dialog, std::unique_ptr<LoadResult> result);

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
