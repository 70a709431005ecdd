#include "config_write_steps.h"

#include "platform/save_steps.h"

namespace {

const ConfigWriteSteps systemSteps = {
    platform::createExclusive, platform::writeFile,    platform::setFileMode,
    platform::syncFile,        platform::closeWritten, platform::replaceFile,
    platform::syncDirectory,   platform::removeFile,   platform::openInPlace,
    platform::truncateFile,    platform::setOwner,
};

const ConfigWriteSteps* activeSteps = &systemSteps;

} // namespace

const ConfigWriteSteps& systemConfigWriteSteps() {
    return systemSteps;
}

const ConfigWriteSteps& configWriteSteps() {
    return *activeSteps;
}

const ConfigWriteSteps* setConfigWriteSteps(const ConfigWriteSteps* steps) {
    const ConfigWriteSteps* previous = activeSteps;
    activeSteps = steps != nullptr ? steps : &systemSteps;
    return previous;
}
