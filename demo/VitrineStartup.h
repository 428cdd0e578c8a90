#pragma once
// The program's start-up and its run. `qorVitrineInitialize` starts the report pack in the order
// its layers need: the script engine, the string tables, the report layer, the engine and its
// preview, the add-in objects; call it once, after the Qt application exists and before the
// first window. `qorVitrineRun` is the program itself (the Qt application must exist):
//
//     QApplication app(argc, argv);
//     return qorVitrineRun();
void qorVitrineInitialize();

// Starts the report pack, makes the main window and then the data module, shows the window with
// "Simple list" chosen, and runs the event loop until the main window closes. The windows are
// freed with their owner afterwards. Returns the event loop's result: 0 after a close.
int qorVitrineRun();
