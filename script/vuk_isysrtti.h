#pragma once
// The built-in library: the first binding module of every script. It gives the basic type
// names, True, False, nil and Null, the string and array helpers, the exception variables, the
// built-in routines (conversions, formatting, dates, text, mathematics and a few others) and the
// variant type constants.
#include "script/vuk_iinterpreter_modules.h"

#include <QString>
#include <span>

class TvukMethodHelper;

class TvukSysFunctions : public TvukRTTIModule {
public:
    explicit TvukSysFunctions(TvukScript* script);

    // The categories under which the designer lists the routines.
    const QString CatConv = QStringLiteral("ctConv");
    const QString CatDate = QStringLiteral("ctDate");
    const QString CatFormat = QStringLiteral("ctFormat");
    const QString CatMath = QStringLiteral("ctMath");
    const QString CatOther = QStringLiteral("ctOther");
    const QString CatStr = QStringLiteral("ctString");
};

// The basic part of the module, without the routines: type names, True, False, nil, Null, the
// string and array helpers and the exception variables. Interpreter tests use it alone.
void vukAddSysBasics(TvukScript* script);

// One built-in routine: its declaration, its category field and what it does.
struct TvukSysRoutine {
    enum TCategory { ctConv, ctDate, ctFormat, ctMath, ctOther, ctString };
    const char* Declaration;
    TCategory Category;
    Variant (*Call)(TvukMethodHelper* caller);
};
// The routines in registration order.
std::span<const TvukSysRoutine> vukSysRoutines();

// Text routines with the platform's 1-based positions and clamping; shared with other modules.
// Pos of an empty needle is 0.
int vukPos(const QString& subStr, const QString& s);
// An index below 1 counts as 1; the count is cut at the end of the text; a negative count or
// an index past the end gives "".
QString vukCopy(const QString& s, int index, int count);
// Nothing happens for an index outside 1..Length or a count below 1.
void vukDelete(QString& s, int index, int count);
// An index below 1 inserts at the front, one past the end or beyond appends.
void vukInsert(const QString& source, QString& s, int index);
// Removes the characters up to U+0020 at both ends.
QString vukTrim(const QString& s);
// Lower case, then the first character and every character after a blank in upper case.
QString vukNameCase(const QString& s);
