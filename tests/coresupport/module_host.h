// A test host that loads a module file by path and takes its services, as hosts do:
// through the host-side client library that the host programs use.
#ifndef MP2M_TEST_MODULE_HOST_H
#define MP2M_TEST_MODULE_HOST_H

#include <mp2m/mp2m_module.h>

#include <gtest/gtest.h>

#include "hostclient/module_client.h"

#include <string>

// ready() tells whether all four services were handed out; a module that does not load
// or lacks the export fails the test.
class ModuleHost : public hostclient::ModuleClient {
public:
    explicit ModuleHost(const std::string& path) {
        std::string error;
        if (!open(path, error) && getApi == nullptr) {
            ADD_FAILURE() << error;
        }
    }
};

#endif
