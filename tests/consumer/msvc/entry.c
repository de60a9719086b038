/* The entry point of the MSVC-ABI consumer, which links no run-time library. */
int tacto_consumer_run(void);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);
int mainCRTStartup(void);

int mainCRTStartup(void) {
    ExitProcess((unsigned int)tacto_consumer_run());
    return 0;
}
