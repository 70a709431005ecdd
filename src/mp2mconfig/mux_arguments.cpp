#include "mux_arguments.h"

MuxArguments muxArgumentsOf(const Invocation& invocation) {
    MuxArguments arguments;
    arguments.command = invocation.command != nullptr ? invocation.command->name : "";
    arguments.output = invocation.output;
    arguments.choice = invocation.muxer;
    arguments.json = invocation.json;
    arguments.force = invocation.has(OptionId::Force);
    if (invocation.has(OptionId::Type)) {
        arguments.inputs = invocation.operands; // the preset stands in for the settings
    } else if (!invocation.operands.empty()) {
        arguments.settings = invocation.operands[0];
        arguments.inputs.assign(invocation.operands.begin() + 1, invocation.operands.end());
    }
    return arguments;
}
