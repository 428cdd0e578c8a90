/*
 * Tests that an exception raised through Raise keeps its class name and message, is caught as its
 * base class, and that a clone re-raises as the original type. It also checks that what() returns
 * the UTF-8 of the current message, including after SetMessage.
 */
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

TEST(Exceptions, ClassNamesAndHierarchySurviveRaiseAndClone) {
    try {
        EVariantTypeCastError("Could not convert").Raise();
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.ClassName(), "EVariantTypeCastError");
        EXPECT_EQ(e.Message(), "Could not convert");
        std::unique_ptr<Exception> copy = e.Clone();
        EXPECT_THROW(copy->Raise(), EVariantTypeCastError);
        return;
    }
    FAIL() << "not caught as its base class";
}

TEST(Exceptions, WhatGivesUtf8OfTheMessage) {
    EConvertError e(QString::fromUtf8("'ä' is not a valid integer value"));
    EXPECT_STREQ(e.what(), "'ä' is not a valid integer value");
    e.SetMessage("other");
    EXPECT_STREQ(e.what(), "other");
}
