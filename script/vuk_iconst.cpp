/*
 * Holds the engine's message texts as ordinary mutable QString globals, set here to their English
 * defaults and declared extern in the header. Code that reports an error reads the current text at
 * that moment, so a later assignment changes every message that follows.
 */
#include "script/vuk_iconst.h"

// The built-in texts, in force from start-up until the resource-string manager replaces them.
QString SLangNotFound = QStringLiteral("Language '%s' not found");
QString SInvalidLanguage = QStringLiteral("Invalid language definition");
QString SIdRedeclared = QStringLiteral("Identifier redeclared: ");
QString SUnknownType = QStringLiteral("Unknown type: ");
QString SIncompatibleTypes = QStringLiteral("Incompatible types");
QString SIdUndeclared = QStringLiteral("Undeclared identifier: ");
QString SClassRequired = QStringLiteral("Class type required");
QString SIndexRequired = QStringLiteral("Index required");
QString SStringError = QStringLiteral("Strings doesn't have properties or methods");
// The %s receives the class name.
QString SClassError = QStringLiteral("Class %s does not have a default property");
QString SArrayRequired = QStringLiteral("Array type required");
QString SVarRequired = QStringLiteral("Variable required");
QString SNotEnoughParams = QStringLiteral("Not enough actual parameters");
QString STooManyParams = QStringLiteral("Too many actual parameters");
QString SLeftCantAssigned = QStringLiteral("Left side cannot be assigned to");
QString SForError = QStringLiteral("For loop variable must be numeric variable");
QString SEventError = QStringLiteral("Event handler must be a procedure");

QString SSyntaxError = QStringLiteral("Syntax error");
QString SNestingTooDeep = QStringLiteral("Program is nested too deeply");
// Two placeholders in order: the unit's file name, then the reason it could not be opened.
QString SUnitNotFound = QStringLiteral("Cannot open file \"%s\". %s");
QString SBreakOutsideLoop = QStringLiteral("Break outside of a loop");
QString SContinueOutsideLoop = QStringLiteral("Continue outside of a loop");
