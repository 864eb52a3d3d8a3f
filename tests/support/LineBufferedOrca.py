#!/usr/bin/python3
# Runs Orca with its debug log written line by line: Orca opens that file
# with the default buffering and never flushes it, so a test reading the log
# while Orca runs would see nothing. Every argument goes to Orca.
#   LineBufferedOrca.py ORCA --debug --debug-file=FILE [ARGUMENT...]
import builtins
import os
import runpy
import sys

orca = sys.argv[1]
debug_file = next(
    (argument.split("=", 1)[1] for argument in sys.argv if argument.startswith("--debug-file=")), None
)
if debug_file is None:
    sys.exit("LineBufferedOrca.py: no --debug-file=FILE among the arguments")
system_open = builtins.open


def open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if isinstance(file, (str, bytes, os.PathLike)) and os.fspath(file) == debug_file and "w" in mode:
        buffering = 1
    return system_open(file, mode, buffering, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv = [orca] + sys.argv[2:]
runpy.run_path(orca, run_name="__main__")
