#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "NumberText.h"

// Rows as a spreadsheet reads them (RFC 4180): UTF-8 with a byte-order mark, so that
// spreadsheets do not guess a code page; fields separated by commas; every record ended
// by CR LF. A field is quoted when it holds a comma, a semicolon (the separator that
// spreadsheets expect under many European locales), a quote, a line break or blanks at
// either end, and a quote inside it is doubled.
QByteArray csvBytes(const QList<QStringList>& rows);

// A text cell that a spreadsheet shows as text: one that begins as a formula does ("=",
// "+", "-", "@", or a tab or carriage return before one) gets a leading apostrophe, so that
// a name read from a file never runs as a formula. Numbers are written as numbers, never
// through this.
QString csvText(const QString& text);

// A number as spreadsheets read it, "." its decimal point whatever the user's locale
// shows; a cell, read as the user's locale writes numbers, that holds none goes out as text.
QString csvNumber(double value);
QString csvNumber(const QString& cell, const NumberFormat& shown);
