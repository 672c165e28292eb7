// Memories carved from a memory block, and a loop with a unique label used
// twice. The program exits with 74, whatever the seed:
//
//   four memories of different sizes and alignments get a byte (7), a double
//   word (30), a word (5) and a half word (2); reading them back gives 44;
//   a loop that adds the word three times, placed twice, adds 2 * 15.
//
// If two memories overlapped, a later store would overwrite an earlier value
// and the sum would differ.
//
// Where the block lies: the target's data block is the 4 KiB from 0x10000000
// up to 0x10001000 (the end address is the first byte past the block). A
// program run as a Linux process cannot write there until the range is
// mapped, so the target's boot sequence, which runs first, maps exactly that
// range with the mmap system call (222) before the test starts. No linker
// flags are needed: assemble, link and run it like any other example,
//
//   zel-opt examples/memories.mlir --zel-randomization-pipeline \
//     --zel-emission-pipeline="path=memories.s" -o /dev/null
//   riscv64-linux-gnu-as -march=rv64im_zicsr memories.s -o memories.o
//   riscv64-linux-gnu-ld memories.o -o memories
//   qemu-riscv64 memories; echo $?
//
// An address is loaded as its upper 20 bits (lui) plus its lower 12 bits as
// the offset of the load or store. The offset is sign-extended, so every
// memory here lies in the first 2 KiB of the block.

// One hart and its data memory.
zel.target @machine : !zel.dict<cpu: !riscv.cpu, data: !zel.memory_block<32>> {
  %boot = zel.get_sequence @boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<0>, %boot : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  %cpu = zel.constant #riscv.cpu<0>
  %data = zel.memory_block_declare [0x10000000, 0x10001000] : !zel.memory_block<32>
  zel.yield %cpu, %data : !riscv.cpu, !zel.memory_block<32>
}

// The program entry: maps the data block, then runs the test.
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

// a0 += the word at %m, three times. Each placement gets a label of its own.
zel.sequence @add_word_thrice(%m: !zel.memory<32>) {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %three = zel.constant #zel.imm<12, 3>
  %minus1 = zel.constant #zel.imm<12, -1>
  %address = zel.memory_base_address %m : !zel.memory<32>
  %hi = zel.slice_immediate %address from 12 : !zel.imm<32> -> !zel.imm<20>
  %lo = zel.slice_immediate %address from 0 : !zel.imm<32> -> !zel.imm<12>
  %prefix = zel.constant "loop" : !zel.string
  %loop = zel.label_unique_decl %prefix
  riscv.addi %t2, %zero, %three
  riscv.lui %t0, %hi
  zel.label local %loop
  riscv.lw %t1, %lo(%t0)
  riscv.add %a0, %a0, %t1
  riscv.addi %t2, %t2, %minus1
  riscv.bne %t2, %zero, %loop : !zel.label
}

zel.sequence @main(%byte: !zel.memory<32>, %dword: !zel.memory<32>,
                   %word: !zel.memory<32>, %half: !zel.memory<32>) {
  %zero = zel.constant #riscv.reg<zero>
  %a0 = zel.constant #riscv.reg<a0>
  %a7 = zel.constant #riscv.reg<a7>
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>

  %byteAddr = zel.memory_base_address %byte : !zel.memory<32>
  %byteHi = zel.slice_immediate %byteAddr from 12 : !zel.imm<32> -> !zel.imm<20>
  %byteLo = zel.slice_immediate %byteAddr from 0 : !zel.imm<32> -> !zel.imm<12>
  %dwordAddr = zel.memory_base_address %dword : !zel.memory<32>
  %dwordHi = zel.slice_immediate %dwordAddr from 12 : !zel.imm<32> -> !zel.imm<20>
  %dwordLo = zel.slice_immediate %dwordAddr from 0 : !zel.imm<32> -> !zel.imm<12>
  %wordAddr = zel.memory_base_address %word : !zel.memory<32>
  %wordHi = zel.slice_immediate %wordAddr from 12 : !zel.imm<32> -> !zel.imm<20>
  %wordLo = zel.slice_immediate %wordAddr from 0 : !zel.imm<32> -> !zel.imm<12>
  %halfAddr = zel.memory_base_address %half : !zel.memory<32>
  %halfHi = zel.slice_immediate %halfAddr from 12 : !zel.imm<32> -> !zel.imm<20>
  %halfLo = zel.slice_immediate %halfAddr from 0 : !zel.imm<32> -> !zel.imm<12>

  // Store every value through the base address of its memory.
  %v7 = zel.constant #zel.imm<12, 7>
  %v30 = zel.constant #zel.imm<12, 30>
  %v5 = zel.constant #zel.imm<12, 5>
  %v2 = zel.constant #zel.imm<12, 2>
  riscv.addi %t1, %zero, %v7
  riscv.lui %t0, %byteHi
  riscv.sb %t1, %byteLo(%t0)
  riscv.addi %t1, %zero, %v30
  riscv.lui %t0, %dwordHi
  riscv.sd %t1, %dwordLo(%t0)
  riscv.addi %t1, %zero, %v5
  riscv.lui %t0, %wordHi
  riscv.sw %t1, %wordLo(%t0)
  riscv.addi %t1, %zero, %v2
  riscv.lui %t0, %halfHi
  riscv.sh %t1, %halfLo(%t0)

  // Read them back and sum them up.
  %imm0 = zel.constant #zel.imm<12, 0>
  riscv.addi %a0, %zero, %imm0
  riscv.lui %t0, %byteHi
  riscv.lb %t1, %byteLo(%t0)
  riscv.add %a0, %a0, %t1
  riscv.lui %t0, %dwordHi
  riscv.ld %t1, %dwordLo(%t0)
  riscv.add %a0, %a0, %t1
  riscv.lui %t0, %wordHi
  riscv.lw %t1, %wordLo(%t0)
  riscv.add %a0, %a0, %t1
  riscv.lui %t0, %halfHi
  riscv.lh %t1, %halfLo(%t0)
  riscv.add %a0, %a0, %t1

  // The same loop twice: two labels, loop_0 and loop_1.
  %thrice = zel.get_sequence @add_word_thrice : !zel.sequence<!zel.memory<32>>
  %onWord = zel.substitute_sequence %thrice(%word) : !zel.sequence<!zel.memory<32>>
  %first = zel.randomize_sequence %onWord
  zel.embed_sequence %first
  %second = zel.randomize_sequence %onWord
  zel.embed_sequence %second

  // exit(a0)
  %exit = zel.constant #zel.imm<12, 93>
  riscv.addi %a7, %zero, %exit
  riscv.ecall
}

zel.test @memories(%cpu: !riscv.cpu, %data: !zel.memory_block<32>) {
  %c1 = zel.constant 1 : index
  %c2 = zel.constant 2 : index
  %c4 = zel.constant 4 : index
  %c8 = zel.constant 8 : index
  %c64 = zel.constant 64 : index
  // At 0x10000000, 0x10000008, 0x10000040 and 0x10000044.
  %byte = zel.memory_alloc %data, %c1, %c1 : !zel.memory_block<32>
  %dword = zel.memory_alloc %data, %c8, %c8 : !zel.memory_block<32>
  %word = zel.memory_alloc %data, %c4, %c64 : !zel.memory_block<32>
  %half = zel.memory_alloc %data, %c2, %c2 : !zel.memory_block<32>
  %main = zel.get_sequence @main : !zel.sequence<!zel.memory<32>, !zel.memory<32>, !zel.memory<32>, !zel.memory<32>>
  %bound = zel.substitute_sequence %main(%byte, %dword, %word, %half) : !zel.sequence<!zel.memory<32>, !zel.memory<32>, !zel.memory<32>, !zel.memory<32>>
  zel.on_context %cpu, %bound : !riscv.cpu
}
