/*
 * Holds text as one wide string and converts at the edges: char input is read as UTF-8, and utf8()
 * gives it back.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <utility>

// The host's text: wide characters. Narrow text goes in and out as UTF-8.
class MvString {
 public:
  MvString() = default;
  MvString(std::wstring text) : text_(std::move(text)) {}
  // A null pointer makes an empty string, here and in the char version.
  MvString(const wchar_t* text) : text_(text ? text : L"") {}
  MvString(const std::string& utf8);
  MvString(const char* utf8) : MvString(std::string(utf8 ? utf8 : "")) {}

  bool isEmpty() const { return text_.empty(); }
  std::size_t length() const { return text_.size(); }
  const wchar_t* c_str() const { return text_.c_str(); }
  const std::wstring& wide() const { return text_; }
  std::string utf8() const;

  friend MvString operator+(const MvString& a, const MvString& b) { return a.text_ + b.text_; }
  // Compares the wide characters by value, so case counts and no locale applies.
  friend auto operator<=>(const MvString&, const MvString&) = default;  // NOLINT(modernize-use-nullptr)

 private:
  std::wstring text_;
};
