#pragma once

#include "runtime/bytes.h"
#include "runtime/containers.h"
#include "runtime/object.h"

#include <string>
#include <vector>

namespace Engine {

/// The body of a form POST. Fields alone are sent URL-encoded; a file among them makes it multipart.
class ZQ_CLASS WebForm final : public Object {
public:
    void AddField(const std::string& name, const std::string& value);
    void AddField(const std::string& name, int value);
    /// A file named `fileName` in the field; the content type defaults to "application/octet-stream".
    void AddBinaryData(const std::string& fieldName, Bytes contents, const std::string& fileName = "file.dat",
                       const std::string& mimeType = {});

    /// "Content-Type", which a POST of the form sends, and whatever else callers note on it.
    ZQ_PROPERTY OrderedMap<std::string, std::string>& Headers();

    /// The encoded body.
    ZQ_PROPERTY Bytes Data() const;

private:
    struct Field {
        std::string name;
        Bytes value;
        std::string fileName;
        std::string mimeType;
        bool isFile = false;
    };

    bool IsMultipart() const;

    std::vector<Field> _fields;
    OrderedMap<std::string, std::string> _headers;
    std::string _boundary;
};

} // namespace Engine
