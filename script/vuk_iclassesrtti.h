#pragma once
// The binding of the run-time library's base classes (objects, persistent objects,
// collections, lists, string lists, streams, components, the engine's XML tree and the base GUI
// object) and the four wrappers that carry the platform's geometry records as script objects.
// Scripts read and write the wrappers' fields as published properties; nothing is validated
// or normalised (a rectangle may have Right < Left).
#include "platform/Geometry.h"
#include "platform/Persistent.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iinterpreter_modules.h"

class TvukRectF : public TPublished<TvukRectF, TPersistent> {
public:
    TvukRectF() = default;
    explicit TvukRectF(const TRectF& rect) : FRect(rect) {}
    static void DeclareClass(TDeclare& c);

    float Left() const { return FRect.Left; }
    void SetLeft(float value) { FRect.Left = value; }
    float Top() const { return FRect.Top; }
    void SetTop(float value) { FRect.Top = value; }
    float Right() const { return FRect.Right; }
    void SetRight(float value) { FRect.Right = value; }
    float Bottom() const { return FRect.Bottom; }
    void SetBottom(float value) { FRect.Bottom = value; }

    TRectF GetRect() const { return FRect; }
    TRectF* GetRectP() { return &FRect; }

private:
    TRectF FRect;
};

class TvukPointF : public TPublished<TvukPointF, TPersistent> {
public:
    TvukPointF() = default;
    explicit TvukPointF(const TPointF& point) : FPoint(point) {}
    static void DeclareClass(TDeclare& c);

    float pX() const { return FPoint.X; }
    void SetpX(float value) { FPoint.X = value; }
    float pY() const { return FPoint.Y; }
    void SetpY(float value) { FPoint.Y = value; }

    TPointF GetRect() const { return FPoint; }
    TPointF* GetRectP() { return &FPoint; }

private:
    TPointF FPoint;
};

class TvukVector : public TPublished<TvukVector, TPersistent> {
public:
    TvukVector() = default;
    explicit TvukVector(const TVector& vector) : FVector(vector) {}
    static void DeclareClass(TDeclare& c);

    float pX() const { return FVector.X; }
    void SetpX(float value) { FVector.X = value; }
    float pY() const { return FVector.Y; }
    void SetpY(float value) { FVector.Y = value; }
    float pW() const { return FVector.W; }
    void SetpW(float value) { FVector.W = value; }

    TVector GetRect() const { return FVector; }
    TVector* GetRectP() { return &FVector; }

private:
    TVector FVector;
};

// A wrapper made by a script starts with all nine fields 0, as every object the base
// constructor makes.
class TvukMatrix : public TPublished<TvukMatrix, TPersistent> {
public:
    TvukMatrix() : FMatrix{0, 0, 0, 0, 0, 0, 0, 0, 0} {}
    explicit TvukMatrix(const TMatrix& matrix) : FMatrix(matrix) {}
    static void DeclareClass(TDeclare& c);

    TMatrix GetRect() const { return FMatrix; }
    void AssignFromRect(const TMatrix& matrix) { FMatrix = matrix; }
    void AssignToRect(TMatrix& matrix) const { matrix = FMatrix; }

    template <float TMatrix::*Field>
    float Get() const {
        return FMatrix.*Field;
    }
    template <float TMatrix::*Field>
    void Set(float value) {
        FMatrix.*Field = value;
    }

private:
    TMatrix FMatrix;
};

// The module class of the base classes binding.
TvukRTTIModuleClass vukClassesRTTI();
