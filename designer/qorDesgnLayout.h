#pragma once
// The designer's alignment palette without a window: lines the selected objects up with the
// first one (the reference), centres them in their band or on the page, spaces them evenly and
// gives them the reference's width or height. Objects restricted from moving (from sizing, for
// the size commands) are left where they are.
//
//     QList<TqorComponent*> selection = {reference, memo2, memo3};
//     qorAlignObjects(acAlignLefts, selection, {});                   // Left := reference's Left
//     qorAlignObjects(acCenterHorz, selection, {pageWidth, pageHeight}); // centred off a band
//
// A command needs a number of objects (one to three); with fewer it changes nothing.
#include <QList>

class TqorComponent;

enum TqorAlignCommand {
    acAlignLefts,
    acAlignHorzCenters,
    acAlignRights,
    acAlignTops,
    acAlignVertCenters,
    acAlignBottoms,
    acSpaceHorz,
    acSpaceVert,
    acCenterHorz,
    acCenterVert,
    acSameWidth,
    acSameHeight
};

// What an object centres in when its parent is not a band: the workspace divided by the zoom.
struct TqorAlignArea {
    long double Width = 0;
    long double Height = 0;
};

// How many selected objects the command needs.
int qorAlignNeeds(TqorAlignCommand command);
void qorAlignObjects(TqorAlignCommand command, const QList<TqorComponent*>& selection, TqorAlignArea area);
