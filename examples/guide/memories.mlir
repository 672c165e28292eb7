// Step 5: memories. The program exits with status 42.
//
//   make example EXAMPLES=guide/memories
//
// A target declares memory blocks (address ranges); a test asks for a block
// by its entry name and carves memories out of it with memory_alloc (a size
// and an alignment, in bytes). The randomization pipeline gives every memory
// an address: each block hands out addresses from its start, in program
// order, each test starting afresh. memory_base_address then reads that
// address as an immediate.

// One hart and 4 KiB of data from 0x10000000 (the end address is the first
// byte past the block).
zel.target @machine : !zel.dict<cpu: !riscv.cpu, data: !zel.memory_block<32>> {
  %boot = zel.get_sequence @boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<0>, %boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<0>
  %data = zel.memory_block_declare [0x10000000, 0x10001000] : !zel.memory_block<32>
  zel.yield %cpu, %data : !riscv.cpu, !zel.memory_block<32>
}

// A program run as a Linux process may only use that range once it is
// mapped, so the program entry maps it first:
//   mmap(0x10000000, 4096, PROT_READ | PROT_WRITE,
//        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
zel.sequence @boot(%from: !riscv.cpu, %to: !riscv.cpu, %body: !zel.sequence) {
  %start = zel.constant #zel.label<"_start">
  zel.label global %start
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a1 = zel.constant #riscv.reg<a1>
  %a2 = zel.constant #riscv.reg<a2>
  %a3 = zel.constant #riscv.reg<a3>
  %a4 = zel.constant #riscv.reg<a4>
  %a5 = zel.constant #riscv.reg<a5>
  %a7 = zel.constant #riscv.reg<a7>
  %base = zel.constant #zel.imm<20, 0x10000>
  %size = zel.constant #zel.imm<20, 1>
  %prot = zel.constant #zel.imm<12, 3>
  %flags = zel.constant #zel.imm<12, 0x32>
  %fd = zel.constant #zel.imm<12, -1>
  %offset = zel.constant #zel.imm<12, 0>
  %mmap = zel.constant #zel.imm<12, 222>
  riscv.lui %a0, %base
  riscv.lui %a1, %size
  riscv.addi %a2, %zero, %prot
  riscv.addi %a3, %zero, %flags
  riscv.addi %a4, %zero, %fd
  riscv.addi %a5, %zero, %offset
  riscv.addi %a7, %zero, %mmap
  riscv.ecall
  %run = zel.randomize_sequence %body
  zel.embed_sequence %run
}

// Stores 40 into the word and 2 into the double word, reads both back and
// exits with their sum. An address is used as its upper 20 bits (lui) and
// its lower 12 bits (the offset of the load or store).
zel.sequence @main(%word: !zel.memory<32>, %dword: !zel.memory<32>) {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %wordAddr = zel.memory_base_address %word : !zel.memory<32>
  %wordHi = zel.slice_immediate %wordAddr from 12 : !zel.imm<32> -> !zel.imm<20>
  %wordLo = zel.slice_immediate %wordAddr from 0 : !zel.imm<32> -> !zel.imm<12>
  %dwordAddr = zel.memory_base_address %dword : !zel.memory<32>
  %dwordHi = zel.slice_immediate %dwordAddr from 12 : !zel.imm<32> -> !zel.imm<20>
  %dwordLo = zel.slice_immediate %dwordAddr from 0 : !zel.imm<32> -> !zel.imm<12>

  %v40 = zel.constant #zel.imm<12, 40>
  %v2 = zel.constant #zel.imm<12, 2>
  riscv.addi %t1, %zero, %v40
  riscv.lui %t0, %wordHi
  riscv.sw %t1, %wordLo(%t0)
  riscv.addi %t1, %zero, %v2
  riscv.lui %t0, %dwordHi
  riscv.sd %t1, %dwordLo(%t0)

  riscv.lui %t0, %wordHi
  riscv.lw %a0, %wordLo(%t0)
  riscv.lui %t0, %dwordHi
  riscv.ld %t1, %dwordLo(%t0)
  riscv.add %a0, %a0, %t1

  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}

zel.test @memories(%cpu: !riscv.cpu, %data: !zel.memory_block<32>) {
  %c4 = zel.constant 4 : index
  %c8 = zel.constant 8 : index
  // At 0x10000000 and, aligned to 8 bytes, 0x10000008.
  %word = zel.memory_alloc %data, %c4, %c4 : !zel.memory_block<32>
  %dword = zel.memory_alloc %data, %c8, %c8 : !zel.memory_block<32>
  %main = zel.get_sequence @main : !zel.sequence<!zel.memory<32>, !zel.memory<32>>
  %bound = zel.substitute_sequence %main(%word, %dword) : !zel.sequence<!zel.memory<32>, !zel.memory<32>>
  zel.on_context %cpu, %bound : !riscv.cpu
}
