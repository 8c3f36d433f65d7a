#pragma once
// How failure messages print Qt's text types: as the text they hold, quoted and escaped as
// GoogleTest prints a std::string, not as a list of characters or of raw bytes. Every file of a
// test program sees these (tests/CMakeLists.txt puts them in front of each), since a file that did
// not would print the types otherwise, and a program keeps only one of the two printers, whichever
// the linker meets first.
#include <QByteArray>
#include <QString>

#include <iosfwd>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
QT_END_NAMESPACE
