#pragma once
// For the tests of windows with tool bars: every tool button a window owns shows a picture, and
// no two show the same one. Pictures are told apart by where they come from (a theme name or a
// resource path), never by their pixels.
#include "foundation/qorFMX_controls.h"
#include "platform/Bitmap.h"

#include <QHash>
#include <gtest/gtest.h>

namespace qortest {

// Checks the buttons `owner` owns; returns how many there are.
inline int ExpectButtonsHaveOwnPictures(const TComponent& owner) {
    QHash<QString, QString> shownBy; // picture -> button
    int count = 0;
    for (TComponent* component : owner.ComponentList()) {
        const auto* button = ObjectAs<TToolButton>(component);
        if (!button) continue;
        ++count;
        const QString name = button->Name().isEmpty() ? button->Hint() : button->Name();
        EXPECT_FALSE(button->Bitmap()->IsEmpty()) << name.toStdString() << " shows no picture";
        EXPECT_FALSE(button->IconName().isEmpty()) << name.toStdString() << " names no picture";
        if (const auto other = shownBy.constFind(button->IconName()); other != shownBy.constEnd())
            ADD_FAILURE() << name.toStdString() << " shows the picture of " << other->toStdString() << ": "
                          << button->IconName().toStdString();
        shownBy.insert(button->IconName(), name);
    }
    return count;
}

} // namespace qortest
