#pragma once
// Start-up of the resources library: fills the resource-string manager with the four built-in
// string tables, in this order: general, inspector hints, designer, export dialogs. The first
// load creates the manager; the export table, loaded last, leaves its CodePage 1252. Keys are
// unique across the tables, so the order changes no text.
//
// Part of the program's start-up, after the script engine's (the manager copies the script
// engine's messages into it) and before any window exists.
void qorResourcesInitialize();
