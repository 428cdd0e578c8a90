#pragma once
// The parts of the base classes binding, registered in this order by its module.
class TvukScript;

void vukBindObjects(TvukScript* script);    // TObject to TStringList
void vukBindStreams(TvukScript* script);    // TStream, TFileStream, TMemoryStream
void vukBindComponents(TvukScript* script); // TComponent and the geometry wrappers
void vukBindFmxObject(TvukScript* script);  // TFmxObject
void vukBindXMLClasses(TvukScript* script); // TvukXMLItem, TvukXMLDocument
