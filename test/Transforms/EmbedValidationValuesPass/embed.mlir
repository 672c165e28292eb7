// RUN: rm -rf %t && mkdir -p %t
// RUN: printf 'validation_id=5\r\n\r\n validation_id = 9\nnot_here=nonsense\ncount=0x10\nwide=-1\nvalidation_id=0x5\n' > %t/values
// RUN: zel-opt %s --zel-embed-validation-values=filename=%t/values | FileCheck %s
// RUN: printf '' > %t/empty
// RUN: zel-opt %s --zel-embed-validation-values=filename=%t/empty | FileCheck %s --check-prefix=EMPTY

// The values file above has "\r\n" line endings and blank lines, an ID with
// spaces around "=" (that ID ends in a space and matches nothing), an ID that
// no op has (its value is never parsed), and the same value twice for one ID,
// once as hex. Each op whose ID has a value becomes a constant of its result
// type, immediates, index and i64 alike; its extra results take the else
// values. An op whose ID is not in the file stays.

// CHECK-LABEL: module {
// CHECK-NEXT:    %[[A0:.+]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT:    %[[D:.+]] = zel.constant #zel.imm<12, 0>
// CHECK-NEXT:    %[[Y:.+]] = zel.constant #zel.imm<12, 3>
// CHECK-NEXT:    %[[I:.+]] = index.constant 1
// CHECK-NEXT:    %[[W:.+]] = arith.constant 2 : i64
// CHECK-NEXT:    %[[V:.+]] = zel.constant #zel.imm<12, 5>
// CHECK-NEXT:    riscv.addi %[[A0]], %[[A0]], %[[V]]
// CHECK-NEXT:    riscv.addi %[[A0]], %[[A0]], %[[Y]]
// CHECK-NEXT:    %[[C:.+]] = zel.constant 16 : index
// CHECK-NEXT:    index.add %[[C]], %[[I]]
// CHECK-NEXT:    %[[M:.+]] = zel.constant -1 : i64
// CHECK-NEXT:    arith.addi %[[M]], %[[W]] : i64
// CHECK-NEXT:    %[[K:.+]] = zel.validate %[[A0]], %[[D]], "missing" : !riscv.reg -> !zel.imm<12>
// CHECK-NEXT:    riscv.addi %[[A0]], %[[A0]], %[[K]]
// CHECK-NEXT:  }

// An empty file changes nothing.
// EMPTY-COUNT-4: zel.validate

%a0 = zel.constant #riscv.reg<a0>
%d = zel.constant #zel.imm<12, 0>
%x = zel.constant #zel.imm<12, 2>
%y = zel.constant #zel.imm<12, 3>
%i = index.constant 1
%w = arith.constant 2 : i64
%v, %e = zel.validate %a0, %d, "validation_id" (%x else %y) : !riscv.reg -> !zel.imm<12>, !zel.imm<12>
riscv.addi %a0, %a0, %v
riscv.addi %a0, %a0, %e
%c = zel.validate %a0, %i, "count" : !riscv.reg -> index
%0 = index.add %c, %i
%m = zel.validate %a0, %w, "wide" : !riscv.reg -> i64
%1 = arith.addi %m, %w : i64
%k = zel.validate %a0, %d, "missing" : !riscv.reg -> !zel.imm<12>
riscv.addi %a0, %a0, %k
