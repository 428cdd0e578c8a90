#pragma once
// The exception hierarchy of the run-time layer. Every error the system raises is an
// Exception carrying a message and the class name that scripts and error texts show
// (`ExceptionClassName`), e.g. "EConvertError".
#include <QByteArray>
#include <QString>
#include <exception>
#include <memory>

class Exception : public std::exception {
public:
    explicit Exception(QString message = QString());
    ~Exception() override;

    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    const QString& Message() const noexcept { return FMessage; }
    void SetMessage(const QString& message);

    // The class name as scripts see it ("Exception", "EConvertError", ...).
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

    // A heap copy with the same dynamic type, for holding an error across a boundary.
    virtual std::unique_ptr<Exception> Clone() const { return std::make_unique<Exception>(*this); }
    // Throws a copy with the same dynamic type.
    [[noreturn]] virtual void Raise() const { throw *this; }

    const char* what() const noexcept override;

private:
    QString FMessage;
    mutable QByteArray FUtf8;
};

// Declares an exception class `Name` derived from `Base` in one line, keeping the class
// name that scripts see equal to the C++ name.
template <size_t N>
struct ExceptionName {
    constexpr ExceptionName(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i)
            value[i] = text[i];
    }
    char value[N];
};

template <typename Base, ExceptionName Name>
class ExceptionClass : public Base {
public:
    using Base::Base;
    QString ClassName() const override { return QString::fromLatin1(Name.value); }
    std::unique_ptr<Exception> Clone() const override { return std::make_unique<ExceptionClass>(*this); }
    [[noreturn]] void Raise() const override { throw *this; }
};

// Run-time library errors.
using EAbort = ExceptionClass<Exception, "EAbort">;
using EConvertError = ExceptionClass<Exception, "EConvertError">;
using EInvalidCast = ExceptionClass<Exception, "EInvalidCast">;
using EInvalidOperation = ExceptionClass<Exception, "EInvalidOperation">;
using EInvalidPointer = ExceptionClass<Exception, "EInvalidPointer">;
using EArgumentException = ExceptionClass<Exception, "EArgumentException">;
using EArgumentOutOfRangeException = ExceptionClass<EArgumentException, "EArgumentOutOfRangeException">;
using ENotSupportedException = ExceptionClass<Exception, "ENotSupportedException">;
using EOutOfMemory = ExceptionClass<Exception, "EOutOfMemory">;
using EStackOverflow = ExceptionClass<Exception, "EStackOverflow">;

// Integer and floating-point arithmetic.
using EIntError = ExceptionClass<Exception, "EIntError">;
using EDivByZero = ExceptionClass<EIntError, "EDivByZero">;
using EIntOverflow = ExceptionClass<EIntError, "EIntOverflow">;
using ERangeError = ExceptionClass<EIntError, "ERangeError">;
using EMathError = ExceptionClass<Exception, "EMathError">;
using EZeroDivide = ExceptionClass<EMathError, "EZeroDivide">;
using EOverflow = ExceptionClass<EMathError, "EOverflow">;
using EUnderflow = ExceptionClass<EMathError, "EUnderflow">;
using EInvalidOp = ExceptionClass<EMathError, "EInvalidOp">;

// Variants.
using EVariantError = ExceptionClass<Exception, "EVariantError">;
using EVariantTypeCastError = ExceptionClass<EVariantError, "EVariantTypeCastError">;
using EVariantInvalidOpError = ExceptionClass<EVariantError, "EVariantInvalidOpError">;
using EVariantBadIndexError = ExceptionClass<EVariantError, "EVariantBadIndexError">;
using EVariantBadVarTypeError = ExceptionClass<EVariantError, "EVariantBadVarTypeError">;
using EVariantOverflowError = ExceptionClass<EVariantError, "EVariantOverflowError">;
using EVariantArrayCreateError = ExceptionClass<EVariantError, "EVariantArrayCreateError">;
using EVariantArrayLockedError = ExceptionClass<EVariantError, "EVariantArrayLockedError">;
using EVariantInvalidArgError = ExceptionClass<EVariantError, "EVariantInvalidArgError">;

// Lists, streams, files and the component machinery.
using EListError = ExceptionClass<Exception, "EListError">;
using EStringListError = ExceptionClass<EListError, "EStringListError">;
using EStreamError = ExceptionClass<Exception, "EStreamError">;
using EReadError = ExceptionClass<EStreamError, "EReadError">;
using EWriteError = ExceptionClass<EStreamError, "EWriteError">;
using EFilerError = ExceptionClass<EStreamError, "EFilerError">;
using EClassNotFound = ExceptionClass<EFilerError, "EClassNotFound">;
using EMethodNotFound = ExceptionClass<EFilerError, "EMethodNotFound">;
using EInvalidImage = ExceptionClass<EFilerError, "EInvalidImage">;
using EFCreateError = ExceptionClass<EStreamError, "EFCreateError">;
using EFOpenError = ExceptionClass<EStreamError, "EFOpenError">;
using EInOutError = ExceptionClass<Exception, "EInOutError">;
using EComponentError = ExceptionClass<Exception, "EComponentError">;
using EPropertyError = ExceptionClass<Exception, "EPropertyError">;
using EPropertyConvertError = ExceptionClass<Exception, "EPropertyConvertError">;
using EIniFileException = ExceptionClass<Exception, "EIniFileException">;

// Variant arrays.
using EVariantNotAnArrayError = ExceptionClass<EVariantError, "EVariantNotAnArrayError">;
