/*
 * Empties the tables the work desk reads and fills them with a small fixed set of rows, so a test
 * can compare what each section shows with results known in advance. The two dates and the user
 * name are the values to query with, and load() writes the matching rows through SqlQuery::run, so
 * a database must be ready before it is called. The SQL spells out its dates and names as
 * literals, so changing a constant does not change the rows, and both must be edited together.
 */
#pragma once
// A hand-built day for the work desk: 2024-02-10, the computer's date
// 2024-02-12, the salesman 张三 and a colleague 李四, with rows that each
// section must find and rows it must leave out.
#include <QDate>
#include <QStringList>
#include <QTest>
#include <sqlquery.h>

namespace WorkDeskFixture {

// Day and Today lie two days apart so that code mixing them up gives different results. Bill 501
// has dGetmonylim 2024-02-11, which is after Day but before Today, and sale task 1103 begins on
// that same date in between.
inline const QDate Day(2024, 2, 10);
inline const QDate Today(2024, 2, 12);
// Service row 802 holds 张三丰, which contains this name as a substring, while row 801 holds it as
// the second entry of the list 王五,张三. The pair tells a plain substring match from a match on whole
// names.
inline const QString User = QStringLiteral("张三");

// Returns false at the first statement that fails. No transaction is opened here, so the
// statements before it keep their effect and the tables may be left partly filled; a caller should
// stop on false. Calling it again is possible because the old rows are deleted first.
inline bool load()
{
    // Must name every table that the inserts below fill, otherwise a second load would meet the
    // fixed ids of the first.
    const QStringList tables{"tlcustomercom", "tlsalecustom", "tlcustlm", "tlsalechance", "tlsalebill", "tjConBaseInfo",
                             "tjBuyConBaseInfo", "tlserforcust", "tloffercondoc", "tlannounce", "tlsalebusin",
                             "tlSalejournal", "qvhproductinfo"};
    // The table name is joined into the text because SQL parameters can stand for values, not for
    // table names.
    for (const QString &t : tables)
        if (!SqlQuery::run(QStringLiteral("DELETE FROM ") + t))
            return false;
    // Each list element is one INSERT built from adjacent literals that the compiler joins, so a
    // comma outside the quotes ends a statement and one inside separates rows. Many rows sit at an
    // edge: customer 103 has dReserve1 at exactly midnight of Day, and chance 405 is dated after
    // both days. Of the journals, 1201, 1202, 1204 and 1205 are 张三's with 待批示, while 1203 differs
    // in state and 1206 in person. Task 1101 points at customer 101 and task 1102 at dealer 201,
    // so those ids must change together.
    const QStringList rows{
        "INSERT INTO tlcustomercom (iID,sName,sOringal,sMainlm,sResponPeople,dDate,dReserve1,dReserve2) VALUES "
        "(101,'甲公司','网络','王一','张三','2024-01-05 00:00:00','2024-02-10 09:00:00',NULL),"
        "(102,'乙公司','展会','王二','张三','2024-02-10 08:30:00','2024-02-10 10:00:00','2024-02-10 08:00:00'),"
        "(103,'丙公司','电话','王三','张三','2023-12-01 00:00:00','2024-02-10 00:00:00','2024-01-01 00:00:00'),"
        "(104,'丁公司','网络','王四','李四','2024-02-10 11:00:00','2024-02-10 05:00:00',NULL),"
        "(105,'戊公司','','王五','团队共享','2024-01-10 00:00:00',NULL,'2023-11-01 00:00:00'),"
        "(106,'己公司','','王六','张三','2023-06-01 00:00:00',NULL,'2024-01-18 15:00:00'),"
        "(107,'庚公司','','王七','张三','2023-06-02 00:00:00',NULL,'2024-01-19 09:00:00'),"
        "(108,'辛公司','','','','2023-05-01 00:00:00',NULL,NULL)",
        "INSERT INTO tlsalecustom (iID,sName,sOringal,sMainlm,sResponPeople,dDate,dReserve1) VALUES "
        "(201,'经销甲','介绍','孙一','张三','2024-02-10 09:00:00','2024-02-10 14:00:00'),"
        "(202,'经销乙','介绍','孙二','李四','2024-01-10 09:00:00','2024-02-10 16:00:00')",
        "INSERT INTO tlcustlm (iID,sName,sReserve1,dtBirth,sCompany,sMobel,sTel) VALUES "
        "(301,'联系人甲','张三','1980-02-25 00:00:00','甲公司','139','010'),"
        "(302,'联系人乙','张三','1985-03-02 00:00:00','乙公司','138','020'),"
        "(303,'联系人丙','李四','1990-02-01 00:00:00','丁公司','137','030')",
        "INSERT INTO tlsalechance (iID,sCustom,sCusLM,fProMoney,sEmsale,shabitus,dDate) VALUES "
        "(401,'客户A','L1',100.5,'张三','进行中','2024-02-01 00:00:00'),"
        "(402,'客户B','L2',200,'张三','进行中','2024-02-02 00:00:00'),"
        "(403,'客户C','L3',300,'张三','进行中','2024-02-03 00:00:00'),"
        "(404,'客户D','L4',400,'张三','进行中','2024-02-04 00:00:00'),"
        "(405,'客户E','L5',500,'张三','进行中','2024-02-20 00:00:00'),"
        "(406,'客户F','L6',600,'张三','已完成','2024-02-06 00:00:00'),"
        "(407,'客户G','L7',700,'李四','进行中','2024-02-07 00:00:00')",
        "INSERT INTO tlsalebill (iID,sCustom,sCusLM,fRealTotalMoney,sEmSale,sHabitus,dDate,fungetmoney,dGetmonylim,"
        "fprocount,fExpoprocou,dInPro) VALUES "
        "(501,'客户一','A',1200,'张三','进行中','2024-02-03 00:00:00',200,'2024-02-11 00:00:00',10,4,'2024-02-15 00:00:00'),"
        "(502,'客户二','B',80,'张三','已完成','2024-02-05 00:00:00',80,'2024-02-01 00:00:00',5,0,'2024-02-01 00:00:00'),"
        "(503,'客户三','C',50,'李四','进行中','2024-02-04 00:00:00',0,NULL,2,2,NULL)",
        "INSERT INTO tjConBaseInfo (iID,sReserve1,sReserve2,shabitus,sConCompany,fMoney,dBeginDate,dEndDate,dDate) VALUES "
        "(601,'张三','','进行中','甲方一',10000,'2024-01-01 00:00:00','2024-02-29 00:00:00','2024-01-01 00:00:00'),"
        "(602,'','张三','已完成','甲方二',20,'2024-01-01 00:00:00','2024-02-15 00:00:00','2024-01-02 00:00:00'),"
        "(603,'李四','','进行中','甲方三',30,'2024-01-01 00:00:00','2024-03-01 00:00:00','2024-01-03 00:00:00')",
        "INSERT INTO tjBuyConBaseInfo (iID,sWritePeople,shabitus,sServiceCompany,fMoney,dBeginDate,dEndDate,dDate,sReserve1) VALUES "
        "(701,'张三','进行中','乙方一',300,'2024-02-01 00:00:00','2024-02-29 18:00:00','2024-02-01 00:00:00','张三')",
        "INSERT INTO tlserforcust (iID,sName,sHabitus,sEmAgent,sSerLM,sCompanyCus,sLmCus,dDate) VALUES "
        "(801,'维修','受理中','王五,张三','','客户一','A','2024-02-08 00:00:00'),"
        "(802,'安装','受理中','','张三丰','客户二','B','2024-02-07 00:00:00'),"
        "(803,'巡检','已完成','张三','','客户三','C','2024-02-06 00:00:00'),"
        "(804,'调试','受理中','李四','','客户四','D','2024-02-09 00:00:00')",
        "INSERT INTO tloffercondoc (iID,sName,sHabitus,sLMoffer,smidstconlm,sLmConfirm,slastConLm,dDate) VALUES "
        "(901,'采购申请','待审','张三','王五','赵六','','2024-02-09 00:00:00'),"
        "(902,'出差申请','已终审','张三','王五','赵六','','2024-02-08 00:00:00'),"
        "(903,'借款申请','待审','李四','王五','赵六','','2024-02-07 00:00:00')",
        "INSERT INTO tlannounce (iID,stitle,sPri,sImport,dDate,sDeptann,sEmAnn,shabitus) VALUES "
        "(1001,'放假通知','紧急','重要','2024-02-01 00:00:00','行政部','王五','公告中'),"
        "(1002,'旧通知','一般','一般','2024-01-20 00:00:00','行政部','王五','公告中')",
        "INSERT INTO tlsalebusin (iID,sName,performer,dBegDate,iFK6061,iFK6066,iFK7002,sRelCustom,sRelCuLm) VALUES "
        "(1101,'拜访','张三','2024-02-10 15:00:00',101,-1,-1,'甲公司','王一'),"
        "(1102,'电话','李四','2024-02-10 10:00:00',-1,201,-1,'经销甲','孙一'),"
        "(1103,'回访','张三','2024-02-11 09:00:00',-1,-1,-1,'乙公司','王二')",
        "INSERT INTO tlSalejournal (iID,sName,sEmAgent,sHabitus,dDate) VALUES "
        "(1201,'日志一','张三','待批示','2024-02-10 08:00:00'),(1202,'日志二','张三','待批示','2024-02-10 09:00:00'),"
        "(1203,'日志三','张三','已批示','2024-02-10 10:00:00'),(1204,'日志四','张三','待批示','2024-02-10 11:00:00'),"
        "(1205,'日志五','张三','待批示','2024-02-10 12:00:00'),(1206,'日志六','李四','待批示','2024-02-10 13:00:00')",
        "INSERT INTO qvhproductinfo (iID,sNo,swarehouse,sName,specif,sSortName,fwhnow,fwhmin,sReserve2) VALUES "
        "(1301,'P1','总仓','产品一','规格一','总仓',0,5,'销售中'),"
        "(1302,'P2','总仓','产品二','','总仓',-3,-1,'销售中'),"
        "(1303,'P3','总仓','产品三','','总仓',3,10,'已停销'),"
        "(1304,'P4','总仓','产品四','','总仓',8,10,'销售中')",
    };
    // Runs only after every table is empty, and the statements carry all their values inline, so
    // nothing is bound.
    for (const QString &sql : rows)
        if (!SqlQuery::run(sql))
            return false;
    return true;
}

} // namespace WorkDeskFixture
