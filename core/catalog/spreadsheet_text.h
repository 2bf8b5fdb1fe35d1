// Fields of the CSV files the program writes, made safe for spreadsheet programs: a field that
// begins like a formula (=, +, -, @, a tab or a carriage return) would be run as one when the
// file is opened there. The history export and the order files use it.
#pragma once

#include <QString>

// The field with a ' in front when it begins like a formula; otherwise as it is.
QString inertField(const QString& text);

// As inertField, but a plain number ("-5", "+3", "12", "0,5", "1.25") stays as it is, so that the
// distributors' cart uploads read it as a number.
QString inertCartField(const QString& text);
