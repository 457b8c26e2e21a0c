#pragma once
// The tooltips that say what each figure means: summary rows, headers, chart lines, status line.
#include <windows.h>

#include "ui/dialog/dialog_state.h"

// The texts are those of ui/tables/figure_tips.h, the same as the guide's.

// Once at set-up, after the columns and the chart child: one tooltip for the
// summary's rows, the headers, the chart's two info lines and the status line.
void createFigureTooltips(MainDialog& dialog);

// After a layout pass: the tools over the chart's info lines and the header
// items take their new places (the header's follow its items by themselves
// as the mouse moves over them).
void refreshFigureTooltips(MainDialog& dialog);

// The tooltip measures its lines in the font it draws them in: the dialog's,
// at dialog.dpi, wrapping at a width scaled to it. Given each new font before
// the old one is deleted.
void setFigureTooltipsFont(const MainDialog& dialog, HFONT font);

// In dark the tooltip drops its visual style and takes the dark colours; in
// light (and high contrast) the system's style and colours come back.
void themeFigureTooltips(const MainDialog& dialog);
