#pragma once
#include <google/protobuf/compiler/parser.h>
#include <google/protobuf/descriptor.pb.h>

#include <string>

#include "platform/script/PbSchema.h"

namespace platform::script {

// Where the elements of one compiled protocol text lie, found by their full names.
class PbTextLocator : public PbSourceLocator {
public:
    PbTextLocator(const google::protobuf::FileDescriptorProto& file,
                  const google::protobuf::compiler::SourceLocationTable& table)
        : file_(file), table_(table) {}

    bool Locate(const std::string& file, const std::string& element, Where where, int& line,
                int& column) const override;

private:
    const google::protobuf::Message* Find(const std::string& element) const;

    const google::protobuf::FileDescriptorProto& file_;
    const google::protobuf::compiler::SourceLocationTable& table_;
};

}  // namespace platform::script
