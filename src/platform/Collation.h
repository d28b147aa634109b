#pragma once

#include <QCollator>

// Linguistic, case-insensitive comparison in the user's locale. Under the bare C locale
// (no locale set at all) Qt would compare code points, so English rules stand in.
QCollator caseInsensitiveCollator();
