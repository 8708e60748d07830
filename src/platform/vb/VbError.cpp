#include "platform/vb/VbError.h"

namespace vb {

VbError::VbError(long number, std::string description, std::string source)
    : std::runtime_error(description), number_(number), description_(std::move(description)),
      source_(std::move(source)) {}

std::string ErrorText(long number) {
    switch (number) {
    case err::InvalidProcedureCall: return "プロシージャの呼び出し、または引数が不正です。";
    case err::Overflow: return "オーバーフローしました。";
    case err::SubscriptOutOfRange: return "インデックスが有効範囲にありません。";
    case err::TypeMismatch: return "型が一致しません。";
    case err::CantPerformOperation: return "要求された操作を実行できません。";
    case err::InvalidPatternString: return "パターン文字列が不正です。";
    case err::InvalidUseOfNull: return "Null の使い方が不正です。";
    case err::KeyAlreadyExists: return "このキーは既にこのコレクションの要素に割り当てられています。";
    default: return {};
    }
}

void Raise(long number, const std::string& source) { throw VbError(number, ErrorText(number), source); }

void Raise(long number, const std::string& source, const std::string& description) {
    throw VbError(number, description, source);
}

void ErrObject::Set(const VbError& e) { Set(e.Number(), e.Description(), e.Source()); }

void ErrObject::Set(long number, std::string description, std::string source) {
    number_ = number;
    description_ = std::move(description);
    source_ = std::move(source);
}

void ErrObject::Clear() { Set(0, {}, {}); }

ErrObject& Err() {
    static ErrObject err;
    return err;
}

}  // namespace vb
