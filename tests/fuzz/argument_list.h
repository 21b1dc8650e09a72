// A command line for the option harnesses: fuzzer bytes cut at each 0 byte into arguments after
// the program's name, or a list of words, held with the argv array that main() would get.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ArgumentList {
  public:
    // At most kMaxArguments arguments, so a long input is many values, not a huge argv.
    static constexpr size_t kMaxArguments = 64;

    ArgumentList(const char* program, const uint8_t* data, size_t size) : words_{program} {
        std::string word;
        for (size_t i = 0; i < size && words_.size() <= kMaxArguments; ++i) {
            if (data[i] == 0) {
                words_.push_back(word);
                word.clear();
            } else {
                word += static_cast<char>(data[i]);
            }
        }
        if (!word.empty() && words_.size() <= kMaxArguments) {
            words_.push_back(word);
        }
        point();
    }
    explicit ArgumentList(std::vector<std::string> words) : words_(std::move(words)) { point(); }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

  private:
    void point() {
        for (std::string& word : words_) {
            pointers_.push_back(word.data());
        }
        pointers_.push_back(nullptr);
    }

    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};
