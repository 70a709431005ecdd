// mp2mconfig args and mp2mconfig mux: the command line of a real multiplexer for a
// settings file, and running it.
#ifndef MP2MCONFIG_COMMAND_MUX_H
#define MP2MCONFIG_COMMAND_MUX_H

// When the command line names "args" or "mux", runs it, sets exitCode and returns
// true; returns false for every other command line.
bool runMuxCommands(int argc, char** argv, int& exitCode);

// Their part of the usage text.
extern const char muxCommandsUsage[];

#endif
