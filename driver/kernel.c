/* The simulated Kovo filter driver as a kernel driver: the devices behind \\.\Pdfiltr and
 * \\.\Pdhfiltr, create and close accepted, every device-control request served by the model
 * (driver/model.c) one at a time, with the buffers that its transfer method gives it. Built for
 * Wine, which runs the driver in a process of its own: the caller's memory is read with
 * ZwOpenProcess and NtReadVirtualMemory, found at load time in the imports of ntoskrnl, so that
 * the driver itself imports nothing from ntdll. */
#include <ntifs.h>
#include <ntimage.h>

#include "model.h"

#ifndef PROCESS_VM_READ
#define PROCESS_VM_READ 0x0010
#endif

typedef NTSTATUS(NTAPI* ReadVirtualMemoryRoutine)(HANDLE process, PVOID address, PVOID buffer,
                                                  SIZE_T size, PSIZE_T read);
typedef PVOID(NTAPI* PcToFileHeaderRoutine)(PVOID pc, PVOID* base);

static KovoModel model;
static KMUTEX model_lock;
static PDEVICE_OBJECT devices[KOVO_DEVICES];
static BOOLEAN linked[KOVO_DEVICES];
static ReadVirtualMemoryRoutine read_virtual_memory;

static const PCWSTR kDeviceNames[KOVO_DEVICES] = {L"\\Device\\Pdfiltr", L"\\Device\\Pdhfiltr"};
static const PCWSTR kLinkNames[KOVO_DEVICES] = {L"\\DosDevices\\Pdfiltr",
                                                L"\\DosDevices\\Pdhfiltr"};

/* ---- The caller's memory ------------------------------------------------------------------ */

static int same_name(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

/* The address that an image's import of `name` was bound to, or NULL. */
static PVOID find_import(PUCHAR image, const char* name) {
    PIMAGE_NT_HEADERS32 nt = (PIMAGE_NT_HEADERS32)(image + ((PIMAGE_DOS_HEADER)image)->e_lfanew);
    IMAGE_DATA_DIRECTORY directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return NULL;
    for (PIMAGE_IMPORT_DESCRIPTOR import =
             (PIMAGE_IMPORT_DESCRIPTOR)(image + directory.VirtualAddress);
         import->Name != 0; ++import) {
        PIMAGE_THUNK_DATA32 names = (PIMAGE_THUNK_DATA32)(image + import->OriginalFirstThunk);
        PIMAGE_THUNK_DATA32 bound = (PIMAGE_THUNK_DATA32)(image + import->FirstThunk);
        if (import->OriginalFirstThunk == 0) continue;
        for (; names->u1.AddressOfData != 0; ++names, ++bound) {
            if (names->u1.Ordinal & IMAGE_ORDINAL_FLAG32) continue;
            PIMAGE_IMPORT_BY_NAME by_name =
                (PIMAGE_IMPORT_BY_NAME)(image + names->u1.AddressOfData);
            if (same_name((const char*)by_name->Name, name)) {
                return (PVOID)(ULONG_PTR)bound->u1.Function;
            }
        }
    }
    return NULL;
}

static void find_read_virtual_memory(void) {
    UNICODE_STRING routine;
    RtlInitUnicodeString(&routine, L"RtlPcToFileHeader");
    PcToFileHeaderRoutine pc_to_file_header =
        (PcToFileHeaderRoutine)MmGetSystemRoutineAddress(&routine);
    PVOID kernel = NULL;
    if (!pc_to_file_header || !pc_to_file_header((PVOID)&IoCreateDevice, &kernel) || !kernel) {
        return;
    }
    read_virtual_memory =
        (ReadVirtualMemoryRoutine)find_import((PUCHAR)kernel, "NtReadVirtualMemory");
}

static uint32_t read_caller(void* context, uint32_t process, uint32_t address, void* into,
                            uint32_t size) {
    (void)context;
    if (!read_virtual_memory) return KOVO_NO_ACCESS;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, NULL, OBJ_KERNEL_HANDLE, NULL, NULL);
    CLIENT_ID client = {(HANDLE)(ULONG_PTR)process, NULL};
    HANDLE handle;
    if (!NT_SUCCESS(ZwOpenProcess(&handle, PROCESS_VM_READ, &attributes, &client))) {
        return KOVO_NO_ACCESS;
    }
    SIZE_T read = 0;
    NTSTATUS status = read_virtual_memory(handle, (PVOID)(ULONG_PTR)address, into, size, &read);
    ZwClose(handle);
    return NT_SUCCESS(status) && read == size ? KOVO_OK : KOVO_NO_ACCESS;
}

/* ---- Links -------------------------------------------------------------------------------- */

static void set_link(void* context, uint32_t device, int present) {
    (void)context;
    UNICODE_STRING link, target;
    if (device >= KOVO_DEVICES || linked[device] == (present != 0)) return;
    RtlInitUnicodeString(&link, kLinkNames[device]);
    RtlInitUnicodeString(&target, kDeviceNames[device]);
    if (present) {
        linked[device] = NT_SUCCESS(IoCreateSymbolicLink(&link, &target));
    } else {
        IoDeleteSymbolicLink(&link);
        linked[device] = FALSE;
    }
}

/* ---- The clock ---------------------------------------------------------------------------- */

/* The system time (100 ns units), in milliseconds: a recording is played by it. (Wine's
 * interrupt time does not run in 100 ns units.) */
static uint32_t milliseconds(void* context) {
    (void)context;
    LARGE_INTEGER now;
    KeQuerySystemTime(&now);
    return (uint32_t)((ULONGLONG)now.QuadPart / 10000u);
}

/* ---- Requests ----------------------------------------------------------------------------- */

/* What the caller finds as its last error, as the status that gives it. */
static NTSTATUS status_of(uint32_t error) {
    switch (error) {
        case KOVO_OK:
            return STATUS_SUCCESS;
        case KOVO_INVALID_FUNCTION:
            return STATUS_INVALID_DEVICE_REQUEST;
        case KOVO_NOT_FOUND:
            return STATUS_OBJECT_NAME_NOT_FOUND;
        case KOVO_NO_MEMORY:
            return STATUS_NO_MEMORY;
        case KOVO_INVALID_PARAMETER:
            return STATUS_INVALID_PARAMETER;
        case KOVO_NO_ACCESS:
            return STATUS_ACCESS_VIOLATION;
        case KOVO_BUS_RESET:
            return STATUS_BUS_RESET;
        /* Any other error, as a Win32 error carried in a status. */
        default:
            return (NTSTATUS)(0xC0070000u | (error & 0xFFFFu));
    }
}

static NTSTATUS complete(PIRP irp, NTSTATUS status, ULONG_PTR information) {
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

static NTSTATUS NTAPI dispatch_create_close(PDEVICE_OBJECT device, PIRP irp) {
    (void)device;
    return complete(irp, STATUS_SUCCESS, 0);
}

/* The request's buffers where its transfer method puts them. Buffered: the system buffer holds
 * the input and takes the reply, and is as large as the larger of the two. Direct (in or out):
 * the input in the system buffer, of the input's size only; the output the pages that the MDL
 * describes, used only when they cover the whole output length (otherwise the request has no
 * output). Neither: the buffers are addresses in the caller's space that were never checked,
 * which this driver does not touch: gives FALSE and the request is refused. */
static BOOLEAN take_buffers(PIRP irp, PIO_STACK_LOCATION stack, KovoRequest* request) {
    ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
    request->input = irp->AssociatedIrp.SystemBuffer;
    request->input_length = stack->Parameters.DeviceIoControl.InputBufferLength;
    request->output = NULL;
    request->output_length = stack->Parameters.DeviceIoControl.OutputBufferLength;
    switch (METHOD_FROM_CTL_CODE(code)) {
        case METHOD_BUFFERED:
            request->output = irp->AssociatedIrp.SystemBuffer;
            return TRUE;
        case METHOD_IN_DIRECT:
        case METHOD_OUT_DIRECT: {
            PMDL mdl = irp->MdlAddress;
            if (request->output_length && mdl && MmGetMdlByteCount(mdl) >= request->output_length) {
                request->output = MmGetSystemAddressForMdlSafe(mdl, NormalPagePriority);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

static NTSTATUS NTAPI dispatch_device_control(PDEVICE_OBJECT device, PIRP irp) {
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    KovoRequest request;
    request.device = device == devices[KOVO_PDHFILTR] ? KOVO_PDHFILTR : KOVO_PDFILTR;
    request.code = stack->Parameters.DeviceIoControl.IoControlCode;
    request.process = (uint32_t)(ULONG_PTR)PsGetProcessId(IoGetRequestorProcess(irp));
    if (!take_buffers(irp, stack, &request)) {
        return complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }

    uint32_t returned = 0;
    KeWaitForSingleObject(&model_lock, Executive, KernelMode, FALSE, NULL);
    uint32_t error = kovo_model_control(&model, &request, &returned);
    KeReleaseMutex(&model_lock, FALSE);
    return complete(irp, status_of(error), error == KOVO_OK ? returned : 0);
}

/* ---- Load and unload ---------------------------------------------------------------------- */

static VOID NTAPI driver_unload(PDRIVER_OBJECT driver) {
    (void)driver;
    for (uint32_t i = 0; i < KOVO_DEVICES; ++i) {
        set_link(NULL, i, 0);
        if (devices[i]) IoDeleteDevice(devices[i]);
        devices[i] = NULL;
    }
}

DRIVER_INITIALIZE DriverEntry;

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registry_path) {
    (void)registry_path;
    driver->DriverUnload = driver_unload;
    driver->MajorFunction[IRP_MJ_CREATE] = dispatch_create_close;
    driver->MajorFunction[IRP_MJ_CLOSE] = dispatch_create_close;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = dispatch_device_control;
    KeInitializeMutex(&model_lock, 0);
    find_read_virtual_memory();

    for (uint32_t i = 0; i < KOVO_DEVICES; ++i) {
        UNICODE_STRING name;
        RtlInitUnicodeString(&name, kDeviceNames[i]);
        NTSTATUS status = IoCreateDevice(driver, 0, &name, KOVO_DEVICE_TYPE, 0, FALSE, &devices[i]);
        if (!NT_SUCCESS(status)) {
            driver_unload(driver);
            return status;
        }
        devices[i]->Flags |= DO_BUFFERED_IO;
        devices[i]->Flags &= ~DO_DEVICE_INITIALIZING;
    }
    /* Starting the model makes both links appear. */
    const KovoHost host = {NULL, read_caller, set_link, milliseconds};
    if (kovo_model_init(&model, &host) != KOVO_OK) {
        driver_unload(driver);
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    return STATUS_SUCCESS;
}
