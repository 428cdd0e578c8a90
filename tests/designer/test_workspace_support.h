#pragma once
// What the workspace tests share: bands and objects made by name on a page, and the geometry
// an object is expected to have.
#include "report/qorClass.h"

#include <gtest/gtest.h>

template <class T>
T* AddNamed(TqorComponent* parent, const char* name, long double left, long double top, long double width,
            long double height) {
    auto* object = Construct<T>(parent);
    object->SetName(QString::fromLatin1(name));
    object->SetBounds(left, top, width, height);
    return object;
}

inline void ExpectBounds(TqorComponent* c, long double l, long double t, long double w, long double h) {
    EXPECT_NEAR(double(c->Left()), double(l), 1e-6) << c->Name().toStdString();
    EXPECT_NEAR(double(c->Top()), double(t), 1e-6) << c->Name().toStdString();
    EXPECT_NEAR(double(c->Width()), double(w), 1e-6) << c->Name().toStdString();
    EXPECT_NEAR(double(c->Height()), double(h), 1e-6) << c->Name().toStdString();
}
