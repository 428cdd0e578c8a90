#pragma once
// The script engine's own messages: seventeen process-wide texts that every part of the engine
// reads when it reports an error. They hold the built-in English texts from start-up; the
// resource-string manager replaces them with the texts of its tables under the same keys each
// time it loads a table, so a language file translates them too. A "%s" in a text is completed
// with Format.
#include <QString>

extern QString SLangNotFound;      // "Language '%s' not found"
extern QString SInvalidLanguage;   // "Invalid language definition"
extern QString SIdRedeclared;      // "Identifier redeclared: " + 'name'
extern QString SUnknownType;       // "Unknown type: " + 'name'
extern QString SIncompatibleTypes; // "Incompatible types", bare or + ": 'target', 'source'"
extern QString SIdUndeclared;      // "Undeclared identifier: " + 'name'
extern QString SClassRequired;     // "Class type required"
extern QString SIndexRequired;     // "Index required"
extern QString SStringError;       // "Strings doesn't have properties or methods"
extern QString SClassError;        // "Class %s does not have a default property"
extern QString SArrayRequired;     // "Array type required"
extern QString SVarRequired;       // "Variable required"
extern QString SNotEnoughParams;   // "Not enough actual parameters"
extern QString STooManyParams;     // "Too many actual parameters"
extern QString SLeftCantAssigned;  // "Left side cannot be assigned to"
extern QString SForError;          // "For loop variable must be numeric variable"
extern QString SEventError;        // "Event handler must be a procedure"

// Compile errors that no language definition words: a walk that fails without a message of
// its own, a program nested beyond what the walk or the builder allows, and an included unit
// that cannot be read (the file name and the reason).
extern QString SSyntaxError;    // "Syntax error"
extern QString SNestingTooDeep; // "Program is nested too deeply"
extern QString SUnitNotFound;   // "Cannot open file \"%s\". %s"

// A break or continue that no loop of its routine or program encloses: it would otherwise end
// every enclosing statement silently.
extern QString SBreakOutsideLoop;    // "Break outside of a loop"
extern QString SContinueOutsideLoop; // "Continue outside of a loop"
