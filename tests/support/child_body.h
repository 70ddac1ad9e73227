#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace Testing {

/// The bodies of processes that tests start, kept out of the test list. A test starts one by running its
/// own executable with `ChildBodies::Variable` set to the body's name; the test main then runs that body
/// alone, as a test with its fixture, and the process exits non-zero when a check of the body failed.
class ChildBodies {
public:
    static constexpr const char* Variable = "PELINDRA_CHILD_BODY";

    /// The environment setting that makes a process run the body: `Variable=name`.
    static std::string Naming(const std::string& name) { return std::string(Variable) + "=" + name; }

    template <class Factory>
    static bool Add(const std::string& name, const char* file, int line, Factory factory) {
        Registrars()[name] = [name, file, line, factory] {
            testing::RegisterTest("ChildBody", name.c_str(), nullptr, nullptr, file, line, factory);
        };
        return true;
    }

    /// Run by the test main after the test framework has read its flags. When the environment names a body,
    /// runs it in place of the tests and answers true with the process's exit code in `exitCode`.
    static bool RunNamed(int& exitCode);

private:
    static std::map<std::string, std::function<void()>>& Registrars();
};

} // namespace Testing

/// Declares the body `Name` of a child process, run with the fixture `Fixture`; its block follows as a test's
/// does.
#define PELINDRA_CHILD_BODY(Fixture, Name)                                                                   \
    class Fixture##_##Name##_Body final : public Fixture {                                                   \
    public:                                                                                                  \
        void TestBody() override;                                                                            \
    };                                                                                                       \
    [[maybe_unused]] const bool Fixture##_##Name##_isAdded = ::Testing::ChildBodies::Add(                    \
        #Name, __FILE__, __LINE__, []() -> Fixture* { return new Fixture##_##Name##_Body; });                \
    void Fixture##_##Name##_Body::TestBody()
