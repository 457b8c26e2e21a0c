#pragma once
// Whether the running system is Windows 11 or later, asked once per process.

bool isWindows11OrLater();
